#include <algorithm>

#include "raster/canvas.h"

namespace raster {

namespace {

// The scans below are where a large fill spends its time. Looking at eight pixels per
// round with no early exit inside lets the compiler compare them as vectors.
constexpr std::size_t kBlock = 8;

// The first index from i on (below end) whose pixel is not c, or end.
std::size_t skip_same(const Colour* px, std::size_t i, std::size_t end, Colour c) {
    while (end - i >= kBlock) {
        unsigned same = 0;
        for (std::size_t k = 0; k < kBlock; ++k) same += px[i + k] == c ? 1U : 0U;
        if (same != kBlock) break;
        i += kBlock;
    }
    while (i < end && px[i] == c) ++i;
    return i;
}

// The first index from i on (below end) whose pixel is c, or end.
std::size_t skip_other(const Colour* px, std::size_t i, std::size_t end, Colour c) {
    while (end - i >= kBlock) {
        unsigned same = 0;
        for (std::size_t k = 0; k < kBlock; ++k) same += px[i + k] == c ? 1U : 0U;
        if (same != 0) break;
        i += kBlock;
    }
    while (i < end && px[i] != c) ++i;
    return i;
}

}  // namespace

std::size_t Canvas::flood_fill(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (brush.style != BrushStyle::bsSolid) return 0;
    const Colour fill = brush.colour & kColourMask;
    // Filled pixels stop being c, which is what keeps the fill from revisiting them; a
    // fill colour equal to c would have nothing to stop it, and changes nothing anyway.
    if (fill == c) return 0;
    Colour* const px = pixels_.data();
    const auto w = static_cast<std::size_t>(width_);
    const std::size_t total = pixels_.size();
    const std::size_t seed = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
    if (px[seed] != c) return 0;
    stamp_.renew();

    // Pixel indices still to be looked at; each starts a run of c in its row when pushed,
    // though an earlier span may have filled it since.
    std::vector<std::size_t> work{seed};
    std::size_t filled = 0;
    std::size_t low_x = w, high_x = 0, low_y = total, high_y = 0;
    auto push_runs = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = skip_other(px, from, to, c); i < to; i = skip_other(px, i, to, c)) {
            work.push_back(i);
            i = skip_same(px, i, to, c);
        }
    };
    while (!work.empty()) {
        const std::size_t at = work.back();
        work.pop_back();
        if (px[at] != c) continue;
        const std::size_t row_start = at - at % w;
        const std::size_t row_end = row_start + w;
        std::size_t from = at;
        while (from > row_start && px[from - 1] == c) --from;
        const std::size_t to = skip_same(px, at + 1, row_end, c);
        std::fill(px + from, px + to, fill);
        filled += to - from;
        const std::size_t y_at = row_start / w;
        low_y = std::min(low_y, y_at);
        high_y = std::max(high_y, y_at);
        low_x = std::min(low_x, from - row_start);
        high_x = std::max(high_x, to - row_start);
        if (row_start != 0) push_runs(from - w, to - w);
        if (row_end != total) push_runs(from + w, to + w);
    }
    if (filled > 0) {
        mark_changed(static_cast<std::int64_t>(low_x), static_cast<std::int64_t>(low_y),
                     static_cast<std::int64_t>(high_x), static_cast<std::int64_t>(high_y) + 1);
    }
    return filled;
}

}  // namespace raster
