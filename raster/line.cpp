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
    Colour* const px = pixels_.data();
    const PenWriter pen_span = pen_writer();
    path.for_each_index(first, last, width_, [px, pen_span](std::int64_t i) { pen_span(px + i, 1); });
}

namespace {

// The pixels whose centres lie within the circle of diameter `width` around the stamp
// point, one span of columns per row from the top row `-(width / 2)` down; for an even
// width the circle is centred on the corner above left of the stamp pixel. Worked in
// half pixels: t = 2 * d + shift.
template <class Span>
void round_footprint(int width, std::vector<Span>& rows) {
    const int shift = width % 2 == 0 ? 1 : 0;
    const int top = -(width / 2);
    rows.clear();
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
}

}  // namespace

void Canvas::wide_line(int x0, int y0, int x1, int y1, int pen_width) {
    if (width_ == 0 || height_ == 0) return;
    if (footprint_width_ != pen_width) {
        round_footprint(pen_width, footprint_);
        footprint_width_ = pen_width;
    }
    const int top = -(pen_width / 2);
    const int bottom = top + pen_width - 1;
    // The footprint is symmetric up to the even-width shift, so its columns span the same
    // range as its rows.
    const int left = top, right = bottom;

    const LinePath path(x0, y0, x1, y1);
    // Only stamp points whose footprint can reach the surface matter; that also keeps
    // every coordinate below within an int.
    const Box reach{-std::int64_t{right}, -std::int64_t{bottom}, std::int64_t{width_} - 1 - left,
                    std::int64_t{height_} - 1 - top};
    std::uint64_t first = 0, last = 0;
    if (!path.clip(reach, path.length(), first, last)) return;

    // The stamps along a monotone path cover one unbroken run of each row, so the union
    // is one span per row and each pixel is written once: an inverting pen then changes
    // every pixel of the line exactly once. The path is first reduced to its run of
    // points on each row it crosses; a row of the union then combines the runs that the
    // footprint's rows reach it from, which keeps the work per row, not per point.
    std::int64_t xa, ya, xb, yb;
    path.point(first, xa, ya);
    path.point(last, xb, yb);
    const auto y_low = static_cast<int>(std::min(ya, yb));
    const auto y_high = static_cast<int>(std::max(ya, yb));
    line_spans_.resize(static_cast<std::size_t>(y_high - y_low + 1));
    Span* const runs = line_spans_.data();
    Span run{static_cast<int>(xa), static_cast<int>(xa)};
    int run_y = static_cast<int>(ya);
    path.for_each(first, last, [&](std::int64_t x64, std::int64_t y64) {
        const auto x = static_cast<int>(x64);
        const auto y = static_cast<int>(y64);
        if (y != run_y) {
            runs[run_y - y_low] = run;
            run = Span{x, x};
            run_y = y;
        } else {
            run.from = std::min(run.from, x);
            run.to = std::max(run.to, x);
        }
    });
    runs[run_y - y_low] = run;

    const Span* const fp = footprint_.data();
    const int row_first = std::max(y_low + top, 0);
    const int row_last = std::min(y_high + bottom, height_ - 1);
    const int surface_width = width_;
    Colour* const px = pixels_.data();
    const PenWriter pen_span = pen_writer();
    for (int r = row_first; r <= row_last; ++r) {
        // Footprint row k reaches row r from the path row r - top - k.
        const int k_first = std::max(0, r - top - y_high);
        const int k_last = std::min(pen_width - 1, r - top - y_low);
        int from = std::numeric_limits<int>::max(), to = std::numeric_limits<int>::min();
        for (int k = k_first; k <= k_last; ++k) {
            const Span& path_run = runs[r - top - k - y_low];
            from = std::min(from, path_run.from + fp[k].from);
            to = std::max(to, path_run.to + fp[k].to);
        }
        from = std::max(from, 0);
        to = std::min(to, surface_width - 1);
        if (from <= to)
            pen_span(px + static_cast<std::size_t>(r) * static_cast<std::size_t>(surface_width) + from,
                     static_cast<std::size_t>(to - from + 1));
    }
}

}  // namespace raster
