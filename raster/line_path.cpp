#include "raster/line_path.h"

#include <algorithm>

namespace raster::detail {

namespace {

std::uint64_t distance(std::int64_t a, std::int64_t b) {
    return a < b ? static_cast<std::uint64_t>(b - a) : static_cast<std::uint64_t>(a - b);
}

}  // namespace

LinePath::LinePath(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const std::uint64_t dx = distance(x0, x1);
    const std::uint64_t dy = distance(y0, y1);
    // An exact diagonal has no ties, so giving it to x costs nothing.
    y_major_ = dy > dx;
    if (y_major_) {
        major0_ = y0;
        minor0_ = x0;
        major_dir_ = y1 < y0 ? -1 : 1;
        minor_dir_ = x1 < x0 ? -1 : 1;
        major_len_ = dy;
        minor_len_ = dx;
    } else {
        major0_ = x0;
        minor0_ = y0;
        major_dir_ = x1 < x0 ? -1 : 1;
        minor_dir_ = y1 < y0 ? -1 : 1;
        major_len_ = dx;
        minor_len_ = dy;
    }
    // Going up the minor axis, a tie stays below by rounding half down; going down it
    // must round half up to land on the same smaller coordinate.
    tie_up_ = (minor_dir_ < 0 && major_len_ != 0) ? 1 : 0;
}

std::int64_t LinePath::minor_offset(std::uint64_t i) const {
    if (major_len_ == 0) return 0;
    const std::uint64_t q = i * minor_len_;
    return static_cast<std::int64_t>(q / major_len_ + (rounds_up(q % major_len_) ? 1 : 0));
}

bool LinePath::clip(const Box& box, std::uint64_t last_step, std::uint64_t& first,
                    std::uint64_t& last) const {
    const std::int64_t maj_min = y_major_ ? box.y_min : box.x_min;
    const std::int64_t maj_max = y_major_ ? box.y_max : box.x_max;
    const std::int64_t min_min = y_major_ ? box.x_min : box.y_min;
    const std::int64_t min_max = y_major_ ? box.x_max : box.y_max;

    // Along the major axis the step is just the distance from the start.
    std::int64_t lo = major_dir_ > 0 ? maj_min - major0_ : major0_ - maj_max;
    std::int64_t hi = major_dir_ > 0 ? maj_max - major0_ : major0_ - maj_min;
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min<std::int64_t>(hi, static_cast<std::int64_t>(last_step));
    if (lo > hi) return false;

    // Most lines lie wholly inside: both ends in the box, and so everything between.
    auto inside = [&](std::uint64_t i) {
        std::int64_t x, y;
        point(i, x, y);
        return x >= box.x_min && x <= box.x_max && y >= box.y_min && y <= box.y_max;
    };
    if (lo == 0 && static_cast<std::uint64_t>(hi) == last_step && inside(0) && inside(last_step)) {
        first = 0;
        last = last_step;
        return true;
    }

    // Along the minor axis the offset never decreases with the step, so the steps that
    // land inside are found by bisection on the closed form.
    const std::int64_t k_lo = minor_dir_ > 0 ? min_min - minor0_ : minor0_ - min_max;
    const std::int64_t k_hi = minor_dir_ > 0 ? min_max - minor0_ : minor0_ - min_min;
    auto a = static_cast<std::uint64_t>(lo);
    auto b = static_cast<std::uint64_t>(hi);
    if (minor_offset(b) < k_lo || minor_offset(a) > k_hi) return false;

    // First step with offset >= k_lo.
    std::uint64_t l = a, r = b;
    while (l < r) {
        const std::uint64_t m = l + (r - l) / 2;
        if (minor_offset(m) >= k_lo) r = m; else l = m + 1;
    }
    first = l;
    // Last step with offset <= k_hi.
    l = a;
    r = b;
    while (l < r) {
        const std::uint64_t m = l + (r - l + 1) / 2;
        if (minor_offset(m) <= k_hi) l = m; else r = m - 1;
    }
    last = l;
    return first <= last;
}

}  // namespace raster::detail
