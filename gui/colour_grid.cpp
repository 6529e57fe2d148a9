#include "gui/colour_grid.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ColourGrid::ColourGrid(const std::array<raster::Colour, kCells>& colours, int chosen,
                       QWidget* parent)
    : QWidget(parent), colours_(colours), chosen_(chosen)
{
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(kColumns * kCellSize, kColumns * kCellSize);
}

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
    update();
    QWidget::focusInEvent(event);
}

void ColourGrid::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void ColourGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < kCells; ++i) {
        const QRect r((i % kColumns) * kCellSize, (i / kColumns) * kCellSize, kCellSize,
                      kCellSize);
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
            // The focus: a second frame inside the chosen cell's outline, in the mark's colour.
            if (hasFocus()) {
                p.setPen(contrast(fill));
                p.drawRect(r.adjusted(1, 1, -2, -2));
            }
        }
    }
}
