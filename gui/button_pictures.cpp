/*
 * Draws the pictures for the move and recorder buttons into transparent pixmaps, one function per
 * picture. Each pixmap has the given density times its logical size in real pixels and carries
 * that density as its device pixel ratio, so QPainter works in logical coordinates: a 32 by 32
 * move picture at density 2 is 64 by 64 pixels, yet every shape here is placed on the 32 by 32
 * grid. The private helpers make the blank pixmap, fill a polygon, and build the two flags and the
 * two recorder blocks.
 */
#include "gui/button_pictures.h"

#include <QPainter>
#include <QPolygon>

namespace pictures {
namespace {

// Logical sizes: move pictures are square, recorder pictures half as wide.
constexpr QSize kMove(32, 32);
constexpr QSize kRecorder(16, 32);

// Transparent, so the button's face shows through as it does around a bitmap's
// background colour.
QPixmap blank(QSize size, qreal density)
{
    // QSize times a qreal rounds each side, so a fractional density still gives a whole pixmap.
    QPixmap p(size * density);
    p.setDevicePixelRatio(density);
    p.fill(Qt::transparent);
    return p;
}

// The painter's pen outlines the polygon as well, so a triangle drawn after setPen(Qt::black) gets
// a black edge around its fill.
void triangle(QPainter& p, QPolygon corners, const QColor& fill)
{
    p.setBrush(fill);
    p.drawPolygon(corners);
}

QPixmap flag(bool left, qreal density)
{
    QPixmap pm = blank(kMove, density);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.fillRect(15, 5, 2, 23, Qt::black);
    // The shaft fills columns 15 and 16; the left flag is rooted on column 15 and points to 6, the
    // right one on column 16 and points to 25, so each flag grows from the shaft's outer side.
    const int tip = left ? 6 : 25;
    const int root = left ? 15 : 16;
    triangle(p, QPolygon({QPoint(root, 5), QPoint(tip, 9), QPoint(root, 13)}), Qt::black);
    return pm;
}

QPixmap block(const QColor& colour, qreal density)
{
    QPixmap pm = blank(kRecorder, density);
    QPainter p(&pm);
    // No pen is set here, so the block is only the filled rectangle, without an outline.
    p.fillRect(3, 10, 10, 12, colour);
    return pm;
}

}  // namespace

QPixmap arrow_up(qreal density)
{
    QPixmap pm = blank(kMove, density);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.fillRect(15, 12, 2, 16, Qt::black);
    triangle(p, QPolygon({QPoint(15, 3), QPoint(16, 3), QPoint(24, 13), QPoint(7, 13)}),
             Qt::black);
    return pm;
}

QPixmap line_over_tip(qreal density)
{
    QPixmap pm = blank(kMove, density);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.fillRect(15, 3, 2, 13, Qt::black);
    triangle(p, QPolygon({QPoint(15, 19), QPoint(16, 19), QPoint(22, 28), QPoint(9, 28)}),
             Qt::black);
    return pm;
}

QPixmap flag_left(qreal density) { return flag(true, density); }
QPixmap flag_right(qreal density) { return flag(false, density); }
QPixmap record(qreal density) { return block(Qt::red, density); }
QPixmap stop(qreal density) { return block(Qt::black, density); }

QPixmap play(qreal density)
{
    QPixmap pm = blank(kRecorder, density);
    QPainter p(&pm);
    p.setPen(Qt::black);
    // The pen set above outlines the green fill in black.
    triangle(p, QPolygon({QPoint(3, 8), QPoint(13, 16), QPoint(3, 24)}), QColor(0, 128, 0));
    return pm;
}

}  // namespace pictures
