#include "raster/canvas.h"

#include <algorithm>
#include <cstring>

namespace raster {

namespace {

std::size_t area(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

Canvas::Canvas(int width, int height, Colour fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(area(width_, height_), fill & kColourMask) {}

void Canvas::resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    stamp_.renew();
    changed_.everything();
    const std::size_t needed = area(width, height);
    const int keep_w = std::min(width, width_);
    const int keep_h = std::min(height, height_);
    // Fresh memory costs a page fault for every 4 KiB the first time it is written, more than
    // all the copying here: a drawing area that shrinks, or grows back to a size it had,
    // stays in the memory it already has. A larger area than ever before needs new memory.
    if (needed > pixels_.capacity()) {
        std::vector<Colour> grown(needed, kWhite);
        for (int y = 0; y < keep_h; ++y) {
            std::copy_n(pixels_.data() + static_cast<std::size_t>(y) * width_, keep_w,
                        grown.data() + static_cast<std::size_t>(y) * width);
        }
        pixels_.swap(grown);
    } else if (width <= width_) {
        // Narrower rows start no later than before, so walking down never overwrites a row
        // not yet moved.
        for (int y = 0; y < keep_h; ++y) {
            Colour* to = pixels_.data() + static_cast<std::size_t>(y) * width;
            std::memmove(to, pixels_.data() + static_cast<std::size_t>(y) * width_,
                         static_cast<std::size_t>(keep_w) * sizeof(Colour));
            fill_pixels(to + keep_w, static_cast<std::size_t>(width - keep_w), kWhite);
        }
        pixels_.resize(needed, kWhite);
        fill_pixels(pixels_.data() + static_cast<std::size_t>(keep_h) * width,
                    needed - static_cast<std::size_t>(keep_h) * width, kWhite);
    } else {
        // Wider rows start later, so they are moved from the bottom up.
        pixels_.resize(std::max(needed, pixels_.size()));
        for (int y = keep_h - 1; y >= 0; --y) {
            Colour* to = pixels_.data() + static_cast<std::size_t>(y) * width;
            std::memmove(to, pixels_.data() + static_cast<std::size_t>(y) * width_,
                         static_cast<std::size_t>(keep_w) * sizeof(Colour));
            fill_pixels(to + keep_w, static_cast<std::size_t>(width - keep_w), kWhite);
        }
        pixels_.resize(needed);
        fill_pixels(pixels_.data() + static_cast<std::size_t>(keep_h) * width,
                    needed - static_cast<std::size_t>(keep_h) * width, kWhite);
    }
    // An empty surface keeps nothing worth its memory.
    if (needed == 0) std::vector<Colour>().swap(pixels_);
    width_ = width;
    height_ = height;
}

void Canvas::set_pixel(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    changed_.add(x, y, x + 1, y + 1);
    writable_row(y)[x] = c & kColourMask;
}

Colour Canvas::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOutside;
    return row(y)[x];
}

void Canvas::move_to(int x, int y) {
    cur_x_ = x;
    cur_y_ = y;
}

void Canvas::mark_changed(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    changed_.add(static_cast<int>(std::clamp<std::int64_t>(x0, 0, width_)),
                 static_cast<int>(std::clamp<std::int64_t>(y0, 0, height_)),
                 static_cast<int>(std::clamp<std::int64_t>(x1, 0, width_)),
                 static_cast<int>(std::clamp<std::int64_t>(y1, 0, height_)));
}

void Canvas::line_to(int x, int y) {
    stamp_.renew();
    const int width = std::clamp(pen.width, 1, kMaxPenWidth);
    // The path's box and the footprint's reach around it.
    mark_changed(std::int64_t{std::min(cur_x_, x)} - width, std::int64_t{std::min(cur_y_, y)} - width,
                 std::int64_t{std::max(cur_x_, x)} + width + 1, std::int64_t{std::max(cur_y_, y)} + width + 1);
    if (width == 1) {
        thin_line(cur_x_, cur_y_, x, y);
    } else {
        wide_line(cur_x_, cur_y_, x, y, width);
    }
    cur_x_ = x;
    cur_y_ = y;
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    // int64 throughout: x2 - 1 must not overflow at INT_MIN.
    const std::int64_t left = x1, top = y1, right = std::int64_t{x2} - 1, bottom = std::int64_t{y2} - 1;
    if (right < left || bottom < top) return;
    const std::int64_t cl = std::max<std::int64_t>(left, 0);
    const std::int64_t cr = std::min<std::int64_t>(right, width_ - 1);
    const std::int64_t ct = std::max<std::int64_t>(top, 0);
    const std::int64_t cb = std::min<std::int64_t>(bottom, height_ - 1);
    if (cl > cr || ct > cb) return;
    const auto x0 = static_cast<int>(cl);
    const auto n = static_cast<std::size_t>(cr - cl + 1);

    // Row by row, the ring right after the fill while the row is still in the cache. The
    // ring takes each of its pixels once, so an inverting pen stays its own inverse.
    const bool solid = brush.style == BrushStyle::bsSolid;
    const PenWriter pen_span = pen_writer();
    const Colour fill = brush.colour & kColourMask;
    mark_changed(cl, ct, cr + 1, cb + 1);
    for (auto y = static_cast<int>(ct); y <= cb; ++y) {
        Colour* const r = writable_row(y);
        if (solid) fill_pixels(r + x0, n, fill);
        if (y == top || y == bottom) {
            pen_span(r + x0, n);
            continue;
        }
        if (left == cl) pen_span(r + left, 1);
        if (right == cr && right != left) pen_span(r + right, 1);
    }
}

void Canvas::copy_from(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) {
    std::int64_t sx64 = sx, sy64 = sy, dx64 = dx, dy64 = dy, w64 = w, h64 = h;
    // Trim the part that falls before either surface's left or top edge, on both sides.
    auto trim_start = [](std::int64_t& s, std::int64_t& d, std::int64_t& len) {
        const std::int64_t cut = std::max<std::int64_t>({0, -s, -d});
        s += cut;
        d += cut;
        len -= cut;
    };
    trim_start(sx64, dx64, w64);
    trim_start(sy64, dy64, h64);
    w64 = std::min({w64, std::int64_t{src.width_} - sx64, std::int64_t{width_} - dx64});
    h64 = std::min({h64, std::int64_t{src.height_} - sy64, std::int64_t{height_} - dy64});
    if (w64 <= 0 || h64 <= 0) return;

    const auto n = static_cast<std::size_t>(w64) * sizeof(Colour);
    const auto rows = static_cast<int>(h64);
    const auto s0 = static_cast<int>(sy64), d0 = static_cast<int>(dy64);
    const auto sxi = static_cast<int>(sx64), dxi = static_cast<int>(dx64);
    mark_changed(dx64, dy64, dx64 + w64, dy64 + h64);
    if (w64 == width_ && w64 == src.width_) {
        // Whole rows on both sides are one block; one call lets the library use its
        // fastest copy for large blocks.
        std::memmove(writable_row(d0), src.row(s0), n * static_cast<std::size_t>(rows));
        return;
    }
    // Copying a surface onto itself further down must start from the bottom row.
    const bool upwards = &src == this && d0 > s0;
    for (int k = 0; k < rows; ++k) {
        const int r = upwards ? rows - 1 - k : k;
        std::memmove(writable_row(d0 + r) + dxi, src.row(s0 + r) + sxi, n);
    }
}

}  // namespace raster
