#include "gui/area_panel.h"

#include <QPainter>

AreaPanel::AreaPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(kEdge);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void AreaPanel::set_marked(bool marked)
{
    if (marked == marked_) return;
    marked_ = marked;
    update();
}

void AreaPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const QColor face = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                       : palette().color(QPalette::Button);
    const QColor light = marked_ ? mark_colour() : palette().color(QPalette::Light);
    const QColor dark = marked_ ? mark_colour() : palette().color(QPalette::Dark);
    const int w = r.width(), h = r.height();
    // The line of face on the left and at the top.
    p.fillRect(0, 0, w, 1, face);
    p.fillRect(0, 0, 1, h, face);
    // Right and bottom first, so the light edges keep their corners as a raised bevel does.
    p.fillRect(w - kEdge.right(), 1, kEdge.right(), h - 1, dark);
    p.fillRect(1, h - kEdge.bottom(), w - 1, kEdge.bottom(), dark);
    p.fillRect(1, 1, kEdge.left() - 1, h - 1 - kEdge.bottom(), light);
    p.fillRect(1, 1, w - 1 - kEdge.right(), kEdge.top() - 1, light);
}
