#pragma once
// The pixels of a straight line as a closed form, so that a line can be cut down to the
// part that shows before a single pixel is visited. Everything here is 64-bit integer
// arithmetic: int endpoints differ by less than 2^32, so step * length stays below 2^64.

#include <cstdint>

namespace raster::detail {

// An inclusive box in pixel coordinates, wide enough for boxes that reach past an int.
struct Box {
    std::int64_t x_min, y_min, x_max, y_max;
};

// Step i (0 .. length) lands on major = start_major + major_dir * i and
// minor = start_minor + minor_dir * minor_offset(i), where minor_offset(i) is
// i * minor_length / length rounded to the nearest integer. A tie goes to the smaller
// minor coordinate on the surface, whatever the direction, so a line and its reverse
// cover the same pixels.
class LinePath {
public:
    LinePath(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);

    std::uint64_t length() const { return major_len_; }
    std::int64_t minor_offset(std::uint64_t i) const;
    // The pixel of step i.
    void point(std::uint64_t i, std::int64_t& x, std::int64_t& y) const {
        place(major0_ + major_dir_ * static_cast<std::int64_t>(i), minor0_ + minor_dir_ * minor_offset(i), x, y);
    }

    // The steps first..last (within 0..last_step) whose pixels lie in the box; false when
    // none do. The steps that qualify are always one unbroken run because both
    // coordinates move monotonically.
    bool clip(const Box& box, std::uint64_t last_step, std::uint64_t& first,
              std::uint64_t& last) const;

    // Calls f(x, y) for steps first..last in order, stepping incrementally.
    template <class F>
    void for_each(std::uint64_t first, std::uint64_t last, F&& f) const;

    // The same steps as f(index) into a row-major surface whose rows are row_stride
    // pixels apart; the hot loop of every one-pixel line.
    template <class F>
    void for_each_index(std::uint64_t first, std::uint64_t last, std::int64_t row_stride, F&& f) const;

private:
    // Whether a remainder of q = i * minor_len (mod major_len) rounds the offset up.
    bool rounds_up(std::uint64_t rem) const { return 2 * rem + tie_up_ > major_len_; }
    void place(std::int64_t major, std::int64_t minor, std::int64_t& x, std::int64_t& y) const {
        if (y_major_) {
            x = minor;
            y = major;
        } else {
            x = major;
            y = minor;
        }
    }

    std::int64_t major0_ = 0, minor0_ = 0;
    std::int64_t major_dir_ = 1, minor_dir_ = 1;
    std::uint64_t major_len_ = 0, minor_len_ = 0;
    std::uint64_t tie_up_ = 0;  // 1 when a tie moves the offset up, i.e. towards smaller minor
    bool y_major_ = false;
};

template <class F>
void LinePath::for_each(std::uint64_t first, std::uint64_t last, F&& f) const {
    if (first > last) return;
    std::uint64_t whole = 0, rem = 0;
    if (major_len_ != 0) {
        const std::uint64_t q = first * minor_len_;
        whole = q / major_len_;
        rem = q % major_len_;
    }
    std::int64_t major = major0_ + major_dir_ * static_cast<std::int64_t>(first);
    for (std::uint64_t i = first;; ++i) {
        const std::int64_t offset = static_cast<std::int64_t>(whole) + (rounds_up(rem) ? 1 : 0);
        std::int64_t x, y;
        place(major, minor0_ + minor_dir_ * offset, x, y);
        f(x, y);
        if (i == last) break;
        major += major_dir_;
        rem += minor_len_;
        if (rem >= major_len_) {
            rem -= major_len_;
            ++whole;
        }
    }
}

template <class F>
void LinePath::for_each_index(std::uint64_t first, std::uint64_t last, std::int64_t row_stride,
                              F&& f) const {
    if (first > last) return;
    std::int64_t x, y;
    point(first, x, y);
    std::int64_t index = y * row_stride + x;
    const std::int64_t major_stride = (y_major_ ? row_stride : 1) * major_dir_;
    const std::int64_t minor_stride = (y_major_ ? 1 : row_stride) * minor_dir_;
    // Bresenham's error term: the offset is floor((2 i minor + major - 1 + tie) / (2 major)),
    // and err is that numerator modulo 2 major, so the offset grows exactly when err wraps.
    const std::uint64_t two_major = 2 * major_len_, two_minor = 2 * minor_len_;
    std::uint64_t err = 0;
    if (major_len_ != 0) {
        err = 2 * ((first * minor_len_) % major_len_) + major_len_ - 1 + tie_up_;
        if (err >= two_major) err -= two_major;
    }
    for (std::uint64_t n = last - first + 1; n != 0; --n) {
        f(index);
        if (n == 1) break;
        index += major_stride;
        err += two_minor;
        if (err >= two_major) {
            err -= two_major;
            index += minor_stride;
        }
    }
}

}  // namespace raster::detail
