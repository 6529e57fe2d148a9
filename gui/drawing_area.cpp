#include "gui/drawing_area.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

DrawingArea::DrawingArea(const raster::Canvas& skaerm, QWidget* parent)
    : QWidget(parent), skaerm_(skaerm)
{
    // Every pixel comes from the canvas; nothing of the widget's own shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab, never by a click: a click on the picture is a jump or a fill.
    setFocusPolicy(Qt::TabFocus);
}

void DrawingArea::set_fill_pointer(std::optional<QPoint> at)
{
    if (at == pointer_) return;
    pointer_ = at;
    update();
}

int DrawingArea::scale() const
{
    return std::max(1, static_cast<int>(std::floor(devicePixelRatioF())));
}

QSize DrawingArea::canvas_size() const
{
    const double per_canvas_pixel = devicePixelRatioF() / scale();
    return QSize(static_cast<int>(width() * per_canvas_pixel),
                 static_cast<int>(height() * per_canvas_pixel));
}

QPoint DrawingArea::to_canvas(QPointF p) const
{
    const double per_canvas_pixel = devicePixelRatioF() / scale();
    return QPoint(static_cast<int>(std::floor(p.x() * per_canvas_pixel)),
                  static_cast<int>(std::floor(p.y() * per_canvas_pixel)));
}

void DrawingArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (skaerm_.width() <= 0 || skaerm_.height() <= 0) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    // 0x00BBGGRR words lie in memory as R, G, B, unused: exactly RGBX8888 on a
    // little-endian machine, so the canvas is shown in place without a copy.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    const QImage view(reinterpret_cast<const uchar*>(skaerm_.pixels().data()),
                      skaerm_.width(), skaerm_.height(),
                      static_cast<qsizetype>(skaerm_.width()) * 4, QImage::Format_RGBX8888);
    const double ratio = devicePixelRatioF();
    const double logical_per_canvas_pixel = scale() / ratio;
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRectF(0, 0, view.width() * logical_per_canvas_pixel,
                       view.height() * logical_per_canvas_pixel),
                view);
    // A canvas smaller than the widget (only for a moment, before it follows a resize)
    // leaves white rather than garbage.
    const QSizeF shown(view.width() * logical_per_canvas_pixel,
                       view.height() * logical_per_canvas_pixel);
    if (shown.width() < width())
        p.fillRect(QRectF(shown.width(), 0, width() - shown.width(), height()), Qt::white);
    if (shown.height() < height())
        p.fillRect(QRectF(0, shown.height(), width(), height() - shown.height()), Qt::white);
    if (pointer_) {
        // A ring with a cross, inverted against what lies under it so that it shows on
        // every colour; only the view's frame has it, never the canvas.
        const QPointF c((pointer_->x() + 0.5) * logical_per_canvas_pixel,
                        (pointer_->y() + 0.5) * logical_per_canvas_pixel);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 1));
        p.drawEllipse(c, 5.0, 5.0);
        p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
        p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
    }
    emit painted();
}

void DrawingArea::resizeEvent(QResizeEvent*)
{
    const QSize s = canvas_size();
    emit resized(s.width(), s.height());
}

void DrawingArea::mousePressEvent(QMouseEvent* event)
{
    emit pressed();
    QWidget::mousePressEvent(event);
}

void DrawingArea::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keypad's Enter is the screen reader's own key (where am I); it must not also
        // show the fill pointer, which would take the next arrow from the turtle.
        if (event->modifiers() & Qt::KeypadModifier) {
            event->accept();
            return;
        }
        if (event->modifiers()) break;
        emit enter_pressed();
        return;
    case Qt::Key_Escape:
        emit escape_pressed();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void DrawingArea::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    emit focus_changed(true);
}

void DrawingArea::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    emit focus_changed(false);
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = to_canvas(event->position());
    emit released(event->button(), at.x(), at.y());
}
