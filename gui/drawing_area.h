#pragma once
// The drawing area: a view of the screen canvas and nothing more. It never rebuilds the
// picture; it reports its size and mouse releases and shows whatever the canvas holds.

#include <QWidget>

#include "raster/canvas.h"

class QMouseEvent;
class QPaintEvent;
class QResizeEvent;

class DrawingArea : public QWidget {
    Q_OBJECT
public:
    DrawingArea(const raster::Canvas& skaerm, QWidget* parent);

    // Canvas pixels are whole device pixels: a screen of density 2 shows each canvas
    // pixel as a 2 by 2 block, one of density 1.5 shows them one to one.
    int scale() const;
    QSize canvas_size() const;
    QPoint to_canvas(QPointF p) const;

signals:
    void resized(int width, int height);
    void released(Qt::MouseButton button, int x, int y);
    // A frame went to the screen.
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const raster::Canvas& skaerm_;
};
