#pragma once
// What a line should cover, worked out for each column (or row) of the surface on its
// own from the exact rational position of the line there, with no clipping and no
// stepping: the surface decides which pixels are looked at, never the line's length.

#include <cstdint>
#include <vector>

#include "raster/canvas.h"

namespace raster::testing {

__extension__ using Int128 = __int128;

inline Int128 floor_div(Int128 a, Int128 b) {  // b > 0
    Int128 q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

// The nearest integer to num / den (den > 0), a tie going to the smaller one.
inline Int128 round_half_down(Int128 num, Int128 den) {
    return -floor_div(-(2 * num - den), 2 * den);  // ceil((2num - den) / 2den)
}

struct Point {
    std::int64_t x, y;
};

// The points of the line from (x0, y0) to (x1, y1) whose major coordinate lies within
// margin of a surface of the given size; the end point included or not.
inline std::vector<Point> reference_path(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                         std::int64_t y1, bool with_end, int width, int height,
                                         int margin) {
    std::vector<Point> points;
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool x_major = adx >= ady;
    const std::int64_t n = x_major ? adx : ady;
    if (n == 0) {
        if (with_end) points.push_back({x0, y0});
        return points;
    }
    const std::int64_t major0 = x_major ? x0 : y0, minor0 = x_major ? y0 : x0;
    const std::int64_t dmajor = x_major ? dx : dy, dminor = x_major ? dy : dx;
    const int major_size = x_major ? width : height;
    for (std::int64_t m = -margin; m < major_size + margin; ++m) {
        const std::int64_t i = dmajor > 0 ? m - major0 : major0 - m;
        if (i < 0 || i > n || (i == n && !with_end)) continue;
        const Int128 exact = round_half_down(Int128{minor0} * n + Int128{dminor} * i, n);
        // Far off the surface the minor coordinate may not fit; it matters only nearby.
        const Int128 far = Int128{1} << 40;
        const auto minor = static_cast<std::int64_t>(exact > far ? far : exact < -far ? -far : exact);
        points.push_back(x_major ? Point{m, minor} : Point{minor, m});
    }
    return points;
}

// The pixels a one-pixel line covers, as a mask indexed y * width + x.
inline std::vector<bool> reference_line(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                        std::int64_t y1, int width, int height) {
    std::vector<bool> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (const Point& p : reference_path(x0, y0, x1, y1, false, width, height, 0)) {
        if (p.x >= 0 && p.y >= 0 && p.x < width && p.y < height)
            mask[static_cast<std::size_t>(p.y * width + p.x)] = true;
    }
    return mask;
}

// Whether a pixel (dx, dy) away from the stamp point belongs to the round footprint of a
// pen of the given width: its centre within the circle of that diameter, the circle
// centred on the pixel for odd widths and on its top left corner for even ones.
inline bool in_footprint(int width, std::int64_t dx, std::int64_t dy) {
    const std::int64_t shift = width % 2 == 0 ? 1 : 0;
    const std::int64_t tx = 2 * dx + shift, ty = 2 * dy + shift;
    return tx * tx + ty * ty <= std::int64_t{width} * width;
}

// The pixels a wide line covers: the footprint stamped on every point, both ends included.
inline std::vector<bool> reference_wide_line(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                             std::int64_t y1, int pen_width, int width,
                                             int height) {
    std::vector<bool> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (const Point& p : reference_path(x0, y0, x1, y1, true, width, height, pen_width)) {
        for (std::int64_t y = p.y - pen_width; y <= p.y + pen_width; ++y) {
            for (std::int64_t x = p.x - pen_width; x <= p.x + pen_width; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                if (in_footprint(pen_width, x - p.x, y - p.y))
                    mask[static_cast<std::size_t>(y * width + x)] = true;
            }
        }
    }
    return mask;
}

}  // namespace raster::testing
