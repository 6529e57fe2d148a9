#pragma once
// The printed page, laid out without a toolkit: every picture pixel becomes an s by s block
// of printer pixels, runs of equal colour along a row become one rectangle, and the pupil's
// name stands under the picture. gui/ only paints what this says.

#include <string>
#include <vector>

#include "raster/canvas.h"

namespace trelvo {

// What the print dialog tells about the chosen printer and the screen, in pixels.
struct PrintTarget {
    int printable_width = 0;  // the page's printable width in printer pixels
    int screen_width = 0;
};

// One filled rectangle in printer pixels from the printable area's top left corner.
struct PrintRect {
    int x = 0, y = 0, width = 0, height = 0;
    raster::Colour colour = 0;

    friend bool operator==(const PrintRect&, const PrintRect&) = default;
};

struct PrintPage {
    int scale = 1;
    std::vector<PrintRect> rects;
    // The name's top left corner; drawn in the printer's default font on a clear background.
    int name_x = 0, name_y = 0;
    std::string name;  // UTF-8
};

// The whole part of the ratio, less one when the ratio is exactly an odd whole number (the
// ratio less a half, rounded to even), and never below 1.
int print_scale(int printable_width, int screen_width);

// The page for the bitmap at scale s, the name under a picture as high as the drawing area.
PrintPage lay_out_page(const raster::Canvas& bitmap, int scale, int area_height, std::string name);

}  // namespace trelvo
