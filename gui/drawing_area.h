#pragma once
// The drawing area: a view of the screen canvas and nothing more. It never rebuilds the
// picture; it reports its size, mouse releases and keys and shows whatever the canvas holds.
// The keyboard's fill pointer is drawn over the canvas, never into it, so the picture's
// pixels are the same with or without it; the focus is shown by the panel around the area.

#include <QWidget>

#include <functional>
#include <optional>

#include "raster/canvas.h"

class QKeyEvent;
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

    // The fill pointer in canvas pixels, or nothing.
    void set_fill_pointer(std::optional<QPoint> at);
    std::optional<QPoint> fill_pointer() const { return pointer_; }
    // The area in words for a screen reader, asked for when it reads.
    void set_describer(std::function<QString()> describer) { describer_ = std::move(describer); }
    QString description() const { return describer_ ? describer_() : QString(); }

signals:
    void resized(int width, int height);
    void released(Qt::MouseButton button, int x, int y);
    // A frame went to the screen.
    void painted();
    // Enter and Escape while the area has the focus; a mouse press; the focus gone.
    void enter_pressed();
    void escape_pressed();
    void pressed();
    void focus_changed(bool in);
    // The description changed and assistive technology was told.
    void description_changed(const QString& now);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const raster::Canvas& skaerm_;
    std::optional<QPoint> pointer_;
    std::function<QString()> describer_;
};
