#pragma once
// A picture drawn on a canvas of its own, whatever the window shows: its own lattice model
// and spacing, its own size. The class's pictures, their tiles and their printed pages are
// made this way, each independent of the others and of the window.

#include <cstdint>

#include "raster/canvas.h"
#include "turtle/handling.h"

namespace trelvo {

// Where a picture sits on its own canvas: the canvas's size and where the picture's centre
// (the point its file's coordinates are relative to) falls on it.
struct PictureArea {
    int width = 0;
    int height = 0;
    int midt_x = 0;
    int midt_y = 0;
};

// The smallest area that shows every line and fill seed of a list whose points lie around
// (0, 0), with a margin of two lattice spacings and room for a few lattice dots around even
// an empty picture. A picture reaching further than the window's drawing area shows is
// taken as that area shows it, around the centre, so a stray point far away cannot make the
// canvas huge or the picture tiny.
PictureArea picture_area(const Liste& relative, std::int32_t afstand, int largest_width, int largest_height);

// White with the one-pixel frame, the lattice of the model and spacing over the whole canvas,
// then every action, the list's points moved from (0, 0) to the area's centre.
raster::Canvas draw_picture(std::int32_t model, std::int32_t afstand, const Liste& relative,
                            const PictureArea& area);

}  // namespace trelvo
