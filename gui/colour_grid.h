#pragma once
// The 4 by 4 colour picker. Cells are chosen with the left button, by a press or by
// dragging across them; the right button chooses nothing. The keyboard reaches it by Tab
// only, never by a click, so a pupil's click leaves the arrow keys with the turtle; reached
// by Tab, the arrows move the choice as in any desktop grid. With the focus, the chosen cell
// has a white ring inside a black one around it, two pixels each, drawn over the neighbouring
// cells and the band, so the cell's own colour stays whole and one ring always stands out.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

#include "raster/canvas.h"

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

class ColourGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCells = 16;
    static constexpr int kColumns = 4;
    static constexpr int kCellSize = 12;

    ColourGrid(const std::array<raster::Colour, kCells>& colours, int chosen, QWidget* parent);
    ~ColourGrid() override;

    int chosen() const { return chosen_; }
    // Also raises changed() when the cell really changes, as a choice by the pupil does.
    void choose(int cell);

    // The cell under a point of the widget, or -1 outside every cell.
    static int cell_at(QPoint p);
    // The colour the "FG" mark is written in on a cell of the given colour: each channel
    // flips to 0 where the cell's channel is bright and to 255 where it is dark.
    static QColor contrast(QColor cell);
    static QColor to_qcolor(raster::Colour c);
    // Each of the focus mark's two rings is this wide.
    static constexpr int kRing = 2;
    // The chosen cell in the grid's own coordinates.
    QRect cell_rect(int cell) const;

    // The chosen colour in words, for a screen reader.
    QString value_text() const;
    void set_namer(std::function<QString(int cell)> namer) { namer_ = std::move(namer); }

signals:
    void changed(int cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void choose_at(QPoint p);

    std::array<raster::Colour, kCells> colours_;
    int chosen_;
    std::function<QString(int)> namer_;
    // The focus mark, a widget over the grid: a widget paints only inside itself, and the
    // rings of a cell at the grid's edge lie outside it.
    QPointer<QWidget> ring_;
};
