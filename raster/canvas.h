#pragma once
// Our own pixel surface. The program draws through exactly these operations, so live
// drawing and rebuilding from an action list produce the same pixels by construction.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace raster {

// 0x00BBGGRR, the program's colour values.
using Colour = std::uint32_t;

inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kBlack = 0x000000;
// What get_pixel answers outside the surface; never a colour the program draws with.
inline constexpr Colour kOutside = 0xFFFFFFFF;
// The colour bits; the top byte of every stored pixel is 0.
inline constexpr Colour kColourMask = 0x00FFFFFF;

enum class PenMode { pmCopy, pmNot, pmNotXor };
enum class BrushStyle { bsSolid, bsClear };

struct Pen {
    Colour colour = kBlack;
    // Below 1 draws as 1; above kMaxPenWidth draws as kMaxPenWidth.
    int width = 1;
    PenMode mode = PenMode::pmCopy;
};

struct Brush {
    Colour colour = kWhite;
    BrushStyle style = BrushStyle::bsSolid;
};

// Rounds to the nearest integer, halves to even. NaN gives 0; values beyond
// +-kCoordinateLimit (including infinities) saturate there, so sums and products of
// a few rounded coordinates never overflow an int64 and never invoke UB.
inline constexpr int kCoordinateLimit = 1 << 30;
int nearest(double v);

// Far beyond any pen the program uses; it bounds the work of one wide line.
inline constexpr int kMaxPenWidth = 256;

// A value no pixel content of any canvas has had before. A copy of a canvas shares its
// stamp (it holds the same pixels); a canvas moved from gets a new one.
class Stamp {
public:
    Stamp() : v_(next()) {}
    Stamp(const Stamp&) = default;
    Stamp& operator=(const Stamp&) = default;
    Stamp(Stamp&& o) noexcept : v_(o.v_) { o.renew(); }
    Stamp& operator=(Stamp&& o) noexcept {
        v_ = o.v_;
        o.renew();
        return *this;
    }
    void renew() { v_ = next(); }
    std::uint64_t value() const { return v_; }

private:
    static std::uint64_t next() {
        static std::atomic<std::uint64_t> counter{0};
        return counter.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    std::uint64_t v_;
};

// A rectangle of pixels; empty when width or height is 0.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The part of a surface written since someone last asked, as one rectangle: what a view of
// it must show again. Like the stamp, a copy counts as changed everywhere, since whoever
// looks at the copy has never seen it.
class ChangedArea {
public:
    ChangedArea() = default;
    ChangedArea(const ChangedArea&) : all_(true) {}
    ChangedArea& operator=(const ChangedArea&) {
        all_ = true;
        return *this;
    }
    ChangedArea(ChangedArea&& o) noexcept : all_(true) { o.all_ = true; }
    ChangedArea& operator=(ChangedArea&& o) noexcept {
        all_ = true;
        o.all_ = true;
        return *this;
    }
    void everything() { all_ = true; }
    // x0..x1-1 by y0..y1-1, already within the surface.
    void add(int x0, int y0, int x1, int y1) {
        if (x0 >= x1 || y0 >= y1) return;
        if (x0_ >= x1_) {
            x0_ = x0, y0_ = y0, x1_ = x1, y1_ = y1;
            return;
        }
        x0_ = x0 < x0_ ? x0 : x0_;
        y0_ = y0 < y0_ ? y0 : y0_;
        x1_ = x1 > x1_ ? x1 : x1_;
        y1_ = y1 > y1_ ? y1 : y1_;
    }
    Rect take(int width, int height) {
        Rect r{x0_, y0_, x1_ - x0_, y1_ - y0_};
        if (all_) r = {0, 0, width, height};
        all_ = false;
        x0_ = y0_ = x1_ = y1_ = 0;
        return r.width > 0 && r.height > 0 ? r : Rect{};
    }

private:
    bool all_ = true;  // a new surface has never been shown
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};

// count pixels from first on take colour c. Whole 64-bit words, two pixels a store, where
// the row allows: a WebAssembly engine without vector instructions writes one word per
// store, and the blank canvas and a large fill are most of a rebuild's writing.
inline void fill_pixels(Colour* first, std::size_t count, Colour c) {
    const std::uint64_t pair = (std::uint64_t{c} << 32) | c;
    if (count > 0 && reinterpret_cast<std::uintptr_t>(first) % sizeof pair != 0) {
        *first++ = c;
        --count;
    }
    for (; count >= 2; count -= 2, first += 2) std::memcpy(first, &pair, sizeof pair);
    if (count > 0) *first = c;
}

class Canvas {
public:
    Canvas() = default;
    // Negative sizes give an empty surface. Stored colours keep only kColourMask bits.
    Canvas(int width, int height, Colour fill = kWhite);

    int width() const { return width_; }
    int height() const { return height_; }

    // Keeps the content at the top left; uncovered pixels become white.
    void resize(int width, int height);

    Pen pen;
    Brush brush;

    void set_pixel(int x, int y, Colour c);   // outside: nothing
    Colour get_pixel(int x, int y) const;     // outside: kOutside

    void move_to(int x, int y);
    // From the current point to (x, y) with the pen; then (x, y) is the current point.
    // Width 1 leaves the end point out; wider pens stamp a round footprint on every
    // pixel of the same path, both ends included.
    void line_to(int x, int y);
    int current_x() const { return cur_x_; }
    int current_y() const { return cur_y_; }

    // Fills x1..x2-1 by y1..y2-1 with the brush colour and draws the outermost ring of
    // those pixels with the pen colour in the pen mode (width 1). With x2 <= x1 or
    // y2 <= y1 nothing is drawn; a clear brush leaves the inside as it was.
    void rectangle(int x1, int y1, int x2, int y2);

    // Surface flood fill: every pixel of exactly colour c that is 4-connected to (x, y)
    // through pixels of colour c takes the brush colour. Outside the surface: nothing.
    // Nothing either when the seed is not c, when the brush colour is c, or with a clear
    // brush. Answers how many pixels took the brush colour, which is what a fill cost;
    // extent, when given, receives the rectangle around them (empty when none).
    std::size_t flood_fill(int x, int y, Colour c, Rect* extent = nullptr);

    // Bit-block copy, source copy: the w by h rectangle at (sx, sy) of src goes to
    // (dx, dy) here, clipped to both surfaces.
    void copy_from(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);

    const Colour* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    // Whoever asks for a writable row may change it, so the stamp changes and the row
    // counts as changed.
    Colour* row(int y) {
        changed_.add(0, y, width_, y + 1);
        return writable_row(y);
    }
    const std::vector<Colour>& pixels() const { return pixels_; }
    // Every pixel, row after row, for whoever rewrites the whole surface at once: the stamp
    // changes and everything counts as changed. Stored colours must keep to kColourMask.
    Colour* overwrite_all() {
        stamp_.renew();
        changed_.everything();
        return pixels_.data();
    }

    // Changes with every operation that may change a pixel, or the size: a rebuild cache
    // tells in O(1) that a canvas still holds what it left there.
    std::uint64_t stamp() const { return stamp_.value(); }

    // Every pixel written since the last call (or since the canvas was made, copied or
    // resized) lies in the answer, which is empty when none was; what a view shows again.
    Rect take_changed() { return changed_.take(width_, height_); }

private:
    Colour* writable_row(int y) {
        stamp_.renew();
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    // Adds x0..x1-1 by y0..y1-1, clipped to the surface.
    void mark_changed(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    // The one place a pen mode decides what pixels become; every pixel the pen touches
    // goes through here. It holds the pen by value: pixels are unsigned ints, which the
    // compiler must assume may alias the canvas's own ints, so hot loops take a copy.
    struct PenWriter {
        PenMode mode;
        Colour colour;
        void operator()(Colour* first, std::size_t count) const {
            switch (mode) {
                case PenMode::pmCopy:
                    for (std::size_t i = 0; i < count; ++i) first[i] = colour;
                    break;
                case PenMode::pmNot:
                    for (std::size_t i = 0; i < count; ++i) first[i] = ~first[i] & kColourMask;
                    break;
                case PenMode::pmNotXor:
                    for (std::size_t i = 0; i < count; ++i) first[i] = ~(colour ^ first[i]) & kColourMask;
                    break;
            }
        }
    };
    PenWriter pen_writer() const { return {pen.mode, pen.colour & kColourMask}; }
    void thin_line(int x0, int y0, int x1, int y1);
    void wide_line(int x0, int y0, int x1, int y1, int pen_width);

    // Columns from..to of one row: around the stamp point in a footprint, on the surface
    // in a line's run of points.
    struct Span {
        int from, to;
    };
    // Kept between wide lines: the footprint of the last pen width, and room for the
    // runs of one line, so a rebuild of many short wide steps allocates nothing.
    int footprint_width_ = 0;
    std::vector<Span> footprint_;
    std::vector<Span> line_spans_;

    int width_ = 0;
    int height_ = 0;
    int cur_x_ = 0;
    int cur_y_ = 0;
    std::vector<Colour> pixels_;
    Stamp stamp_;
    ChangedArea changed_;
};

}  // namespace raster
