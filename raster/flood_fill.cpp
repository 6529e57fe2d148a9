#include <algorithm>

#include "raster/canvas.h"

namespace raster {

void Canvas::flood_fill(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (brush.style != BrushStyle::bsSolid) return;
    const Colour fill = brush.colour & kColourMask;
    // Filled pixels stop being c, which is what keeps the fill from revisiting them; a
    // fill colour equal to c would have nothing to stop it, and changes nothing anyway.
    if (fill == c) return;
    Colour* const px = pixels_.data();
    const auto w = static_cast<std::size_t>(width_);
    const std::size_t total = pixels_.size();
    const std::size_t seed = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
    if (px[seed] != c) return;

    // Pixel indices still to be looked at; each starts a run of c in its row when pushed,
    // though an earlier span may have filled it since.
    std::vector<std::size_t> work{seed};
    auto push_runs = [&](std::size_t from, std::size_t to) {
        bool in_run = false;
        for (std::size_t i = from; i < to; ++i) {
            const bool is_c = px[i] == c;
            if (is_c && !in_run) work.push_back(i);
            in_run = is_c;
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
        std::size_t to = at + 1;
        while (to < row_end && px[to] == c) ++to;
        std::fill(px + from, px + to, fill);
        if (row_start != 0) push_runs(from - w, to - w);
        if (row_end != total) push_runs(from + w, to + w);
    }
}

}  // namespace raster
