#include "gui/colour_grid.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace {

class FocusRing : public QWidget {
public:
    FocusRing(const ColourGrid& grid, QWidget* parent) : QWidget(parent), grid_(grid)
    {
        setObjectName(QStringLiteral("ColourGridFocus"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!grid_.hasFocus() || !grid_.isVisible()) return;
        const int m = 2 * ColourGrid::kRing;
        const QRect cell = grid_.cell_rect(grid_.chosen()).translated(m, m);
        const QRect white = cell.adjusted(-ColourGrid::kRing, -ColourGrid::kRing, ColourGrid::kRing, ColourGrid::kRing);
        const QRect black = cell.adjusted(-m, -m, m, m);
        QPainter p(this);
        p.setClipRegion(QRegion(black).subtracted(QRegion(white)));
        p.fillRect(black, Qt::black);
        p.setClipRegion(QRegion(white).subtracted(QRegion(cell)));
        p.fillRect(white, Qt::white);
    }

private:
    const ColourGrid& grid_;
};

}  // namespace

ColourGrid::ColourGrid(const std::array<raster::Colour, kCells>& colours, int chosen,
                       QWidget* parent)
    : QWidget(parent), colours_(colours), chosen_(chosen)
{
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(kColumns * kCellSize, kColumns * kCellSize);
    // The rings of the bottom row reach past the band's edge, so they belong to the window.
    if (parent) {
        ring_ = new FocusRing(*this, parent->window());
        ring_->hide();
    }
}

QRect ColourGrid::cell_rect(int cell) const
{
    return QRect((cell % kColumns) * kCellSize, (cell / kColumns) * kCellSize, kCellSize, kCellSize);
}

// The ring belongs to the window but paints from the grid, so it goes with the grid.
ColourGrid::~ColourGrid() { delete ring_; }

QColor ColourGrid::to_qcolor(raster::Colour c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QColor ColourGrid::contrast(QColor cell)
{
    auto flip = [](int channel) { return channel >= 128 ? 0 : 255; };
    return QColor(flip(cell.red()), flip(cell.green()), flip(cell.blue()));
}

int ColourGrid::cell_at(QPoint p)
{
    const int side = kColumns * kCellSize;
    if (p.x() < 0 || p.y() < 0 || p.x() >= side || p.y() >= side) return -1;
    return (p.y() / kCellSize) * kColumns + p.x() / kCellSize;
}

void ColourGrid::choose(int cell)
{
    if (cell < 0 || cell >= kCells || cell == chosen_) return;
    chosen_ = cell;
    update();
    if (ring_) ring_->update();
    emit changed(cell);
    QAccessibleValueChangeEvent e(this, value_text());
    QAccessible::updateAccessibility(&e);
}

void ColourGrid::choose_at(QPoint p)
{
    choose(cell_at(p));
}

void ColourGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) choose_at(event->position().toPoint());
}

void ColourGrid::mouseMoveEvent(QMouseEvent* event)
{
    // A drag that began with the right button, or moves with it alone, chooses nothing.
    if (event->buttons() & Qt::LeftButton) choose_at(event->position().toPoint());
}

QString ColourGrid::value_text() const
{
    return namer_ ? namer_(chosen_) : QString::number(chosen_);
}

void ColourGrid::keyPressEvent(QKeyEvent* event)
{
    // Left and right walk the cells in reading order, up and down by a row; the choice stops
    // at the edges rather than jump to the far side.
    int to = chosen_;
    switch (event->key()) {
    case Qt::Key_Left: to = chosen_ - 1; break;
    case Qt::Key_Right: to = chosen_ + 1; break;
    case Qt::Key_Up: to = chosen_ - kColumns; break;
    case Qt::Key_Down: to = chosen_ + kColumns; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = kCells - 1; break;
    default: QWidget::keyPressEvent(event); return;
    }
    choose(to);
}

void ColourGrid::focusInEvent(QFocusEvent* event)
{
    if (ring_) {
        const QRect at(mapTo(ring_->parentWidget(), QPoint(0, 0)), size());
        ring_->setGeometry(at.adjusted(-2 * kRing, -2 * kRing, 2 * kRing, 2 * kRing));
        ring_->show();
        ring_->raise();
    }
    update();
    QWidget::focusInEvent(event);
}

void ColourGrid::focusOutEvent(QFocusEvent* event)
{
    if (ring_) ring_->hide();
    update();
    QWidget::focusOutEvent(event);
}

void ColourGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < kCells; ++i) {
        const QRect r = cell_rect(i);
        const QColor fill = to_qcolor(colours_[static_cast<std::size_t>(i)]);
        p.fillRect(r, fill);
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (i == chosen_) {
            // Pixel-exact letters like the small bitmap face they stand in for: a blended
            // edge would not be the contrasting colour and would smear on 12 pixels.
            QFont f = font();
            f.setPixelSize(7);
            f.setStyleStrategy(QFont::NoAntialias);
            p.setFont(f);
            p.setPen(contrast(fill));
            p.drawText(r, Qt::AlignCenter, QStringLiteral("FG"));
        }
    }
}
