/*
 * Lays out a print as rectangles. print_scale picks a whole enlargement from the printer and
 * screen widths. lay_out_page turns each row's runs of equal colour into one scaled rectangle and
 * places the name below.
 */
#include "app/print_page.h"

#include <algorithm>
#include <utility>

namespace trelvo {

namespace {

constexpr int kNameMargin = 50;

}  // namespace

int print_scale(int printable_width, int screen_width)
{
    // A screen that reports no width leaves nothing to enlarge by.
    if (screen_width <= 0 || printable_width <= 0) return 1;
    const double ratio = static_cast<double>(printable_width) / screen_width;
    // By the header's rule, 4800 / 1600 = 3.0 becomes nearest(2.5), which is 2, while 4960 / 1600
    // = 3.1 becomes 3.
    return std::max(raster::nearest(ratio - 0.5), 1);
}

PrintPage lay_out_page(const raster::Canvas& bitmap, int scale, int area_height, std::string name)
{
    PrintPage page;
    page.scale = std::max(scale, 1);
    const int s = page.scale;
    const int w = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        const raster::Colour* row = bitmap.row(y);
        for (int x = 0; x < w;) {
            const raster::Colour c = row[x];
            const int start = x;
            while (x + 1 < w && row[x + 1] == c) ++x;
            page.rects.push_back({start * s, y * s, (x + 1 - start) * s, s, c});
            ++x;
        }
    }
    page.name_x = kNameMargin;
    // The name's line follows the drawing area's height, not the bitmap's: s * area_height + 50.
    page.name_y = s * area_height + kNameMargin;
    page.name = std::move(name);
    return page;
}

}  // namespace trelvo
