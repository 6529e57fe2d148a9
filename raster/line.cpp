#include <algorithm>
#include <cmath>
#include <limits>

#include "raster/canvas.h"
#include "raster/line_path.h"

namespace raster {

using detail::Box;
using detail::LinePath;

void Canvas::thin_line(int x0, int y0, int x1, int y1) {
    const LinePath path(x0, y0, x1, y1);
    // The end point belongs to the next line, so a line to its own start draws nothing.
    if (path.length() == 0) return;
    std::uint64_t first = 0, last = 0;
    const Box surface{0, 0, std::int64_t{width_} - 1, std::int64_t{height_} - 1};
    if (!path.clip(surface, path.length() - 1, first, last)) return;
    path.for_each(first, last, [this](std::int64_t x, std::int64_t y) {
        pen_span(row(static_cast<int>(y)) + x, 1);
    });
}

namespace {

// One row of the pen's footprint: columns from..to around the pixel it is stamped on.
struct FootprintRow {
    int from, to;
};

// The pixels whose centres lie within the circle of diameter `width` around the stamp
// point; for an even width that point sits on the corner above left of the pixel. Worked
// in half pixels: t = 2 * d + odd_shift.
std::vector<FootprintRow> round_footprint(int width, int& top) {
    const int shift = width % 2 == 0 ? 1 : 0;
    top = -(width / 2);
    std::vector<FootprintRow> rows;
    rows.reserve(static_cast<std::size_t>(width));
    const long long w2 = static_cast<long long>(width) * width;
    for (int k = 0; k < width; ++k) {
        const long long t = 2LL * (top + k) + shift;
        const long long room = w2 - t * t;
        auto reach = static_cast<long long>(std::sqrt(static_cast<double>(room)));
        while (reach * reach > room) --reach;
        while ((reach + 1) * (reach + 1) <= room) ++reach;
        // Widest |2 * d + shift| <= reach.
        rows.push_back({static_cast<int>(-((reach + shift) / 2)), static_cast<int>((reach - shift) / 2)});
    }
    return rows;
}

}  // namespace

void Canvas::wide_line(int x0, int y0, int x1, int y1, int pen_width) {
    if (width_ == 0 || height_ == 0) return;
    int top = 0;
    const std::vector<FootprintRow> footprint = round_footprint(pen_width, top);
    const int bottom = top + pen_width - 1;
    // The footprint is symmetric up to the even-width shift, so its columns span the same
    // range as its rows.
    const int left = top, right = bottom;

    const LinePath path(x0, y0, x1, y1);
    // Only stamp points whose footprint can reach the surface matter.
    const Box reach{-std::int64_t{right}, -std::int64_t{bottom}, std::int64_t{width_} - 1 - left,
                    std::int64_t{height_} - 1 - top};
    std::uint64_t first = 0, last = 0;
    if (!path.clip(reach, path.length(), first, last)) return;

    // The stamps along a monotone path cover one unbroken run of each row, so the union
    // is kept as a span per row and each pixel is written once: an inverting pen then
    // changes every pixel of the line exactly once.
    std::int64_t xa, ya, xb, yb;
    path.point(first, xa, ya);
    path.point(last, xb, yb);
    const auto row_min = static_cast<int>(std::max<std::int64_t>(std::min(ya, yb) + top, 0));
    const auto row_max = static_cast<int>(std::min<std::int64_t>(std::max(ya, yb) + bottom, height_ - 1));
    if (row_min > row_max) return;
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    const auto rows = static_cast<std::size_t>(row_max - row_min + 1);
    std::vector<std::int64_t> span_from(rows, kNone);
    std::vector<std::int64_t> span_to(rows, -kNone);
    const auto fp_rows = static_cast<std::int64_t>(footprint.size());
    path.for_each(first, last, [&](std::int64_t x, std::int64_t y) {
        // Footprint rows k with row_min <= y + top + k <= row_max.
        const std::int64_t k_from = std::max<std::int64_t>(0, row_min - y - top);
        const std::int64_t k_to = std::min<std::int64_t>(fp_rows - 1, row_max - y - top);
        for (std::int64_t k = k_from; k <= k_to; ++k) {
            const auto r = static_cast<std::size_t>(y + top + k - row_min);
            const FootprintRow& f = footprint[static_cast<std::size_t>(k)];
            span_from[r] = std::min(span_from[r], x + f.from);
            span_to[r] = std::max(span_to[r], x + f.to);
        }
    });
    for (int r = row_min; r <= row_max; ++r) {
        const auto i = static_cast<std::size_t>(r - row_min);
        const std::int64_t from = std::max<std::int64_t>(span_from[i], 0);
        const std::int64_t to = std::min<std::int64_t>(span_to[i], width_ - 1);
        if (from <= to) pen_span(row(r) + from, static_cast<std::size_t>(to - from + 1));
    }
}

}  // namespace raster
