#include <algorithm>
#include <cstring>

#include "raster/canvas.h"

namespace raster {

namespace {

// The scans below are where a large fill spends its time. They look at eight pixels per
// round through 64-bit words with no early exit inside, which every build runs fast: a
// WebAssembly engine without vector instructions as well as a desktop compiler.
using Word = std::uint64_t;
constexpr std::size_t kBlock = 8;
constexpr Word kLowBits = 0x0000000100000001ULL;
constexpr Word kHighBits = 0x8000000080000000ULL;

Word word_at(const Colour* p)
{
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Non-zero when some pixel of the eight at p differs from the pair cc = (c, c).
Word any_other(const Colour* p, Word cc)
{
    return (word_at(p) ^ cc) | (word_at(p + 2) ^ cc) | (word_at(p + 4) ^ cc) | (word_at(p + 6) ^ cc);
}

// Non-zero when some pixel of the eight at p is c. Pixels and c have their top byte clear,
// so each half of a word ^ cc is below 2^31; taking one from each half sets a half's top
// bit exactly when that half was zero. A borrow out of a zero low half may also set the
// high half's bit, but only where the low half has already answered yes.
Word any_same(const Colour* p, Word cc)
{
    auto zero_half = [cc](Word w) { return ((w ^ cc) - kLowBits) & kHighBits; };
    return zero_half(word_at(p)) | zero_half(word_at(p + 2)) | zero_half(word_at(p + 4)) |
           zero_half(word_at(p + 6));
}

// The first index from i on (below end) whose pixel is not c, or end.
std::size_t skip_same(const Colour* px, std::size_t i, std::size_t end, Colour c, Word cc)
{
    while (end - i >= kBlock && any_other(px + i, cc) == 0) i += kBlock;
    while (i < end && px[i] == c) ++i;
    return i;
}

// The first index from i on (below end) whose pixel is c, or end.
std::size_t skip_other(const Colour* px, std::size_t i, std::size_t end, Colour c, Word cc)
{
    while (end - i >= kBlock && any_same(px + i, cc) == 0) i += kBlock;
    while (i < end && px[i] != c) ++i;
    return i;
}

// The lowest index down to begin such that every pixel from it up to i - 1 is c.
std::size_t skip_same_back(const Colour* px, std::size_t i, std::size_t begin, Colour c, Word cc)
{
    while (i - begin >= kBlock && any_other(px + i - kBlock, cc) == 0) i -= kBlock;
    while (i > begin && px[i - 1] == c) --i;
    return i;
}

// A pixel that starts a run of c still to be filled, and the span of the row it was found
// from (the row above or below), which that row's fill has already taken.
struct Seed {
    std::size_t at;
    std::size_t parent_from, parent_to;  // columns; empty for the first seed
    bool parent_above;
};

}  // namespace

std::size_t Canvas::flood_fill(int x, int y, Colour c, Rect* extent) {
    if (extent) *extent = Rect{};
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (brush.style != BrushStyle::bsSolid) return 0;
    const Colour fill = brush.colour & kColourMask;
    // Filled pixels stop being c, which is what keeps the fill from revisiting them; a
    // fill colour equal to c would have nothing to stop it, and changes nothing anyway.
    if (fill == c) return 0;
    Colour* const px = pixels_.data();
    const auto w = static_cast<std::size_t>(width_);
    const auto h = static_cast<std::size_t>(height_);
    const std::size_t seed = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
    if (px[seed] != c) return 0;
    stamp_.renew();
    const Word cc = (Word{c} << 32) | c;

    std::vector<Seed> work{{seed, 0, 0, false}};
    std::size_t filled = 0;
    std::size_t low_x = w, high_x = 0, low_y = h, high_y = 0;
    // Columns from..to-1 of row `row`: every run of c there becomes a seed.
    auto push_runs = [&](std::size_t row, std::size_t from, std::size_t to, std::size_t span_from,
                         std::size_t span_to, bool parent_above) {
        if (from >= to) return;
        const std::size_t base = row * w;
        for (std::size_t i = skip_other(px, base + from, base + to, c, cc); i < base + to;
             i = skip_other(px, i, base + to, c, cc)) {
            work.push_back({i, span_from, span_to, parent_above});
            i = skip_same(px, i, base + to, c, cc);
        }
    };
    while (!work.empty()) {
        const Seed s = work.back();
        work.pop_back();
        // An earlier span may have filled it since it was found.
        if (px[s.at] != c) continue;
        const std::size_t row = s.at / w;
        const std::size_t row_start = row * w;
        const std::size_t from = skip_same_back(px, s.at, row_start, c, cc) - row_start;
        const std::size_t to = skip_same(px, s.at + 1, row_start + w, c, cc) - row_start;
        fill_pixels(px + row_start + from, to - from, fill);
        filled += to - from;
        low_y = std::min(low_y, row);
        high_y = std::max(high_y, row);
        low_x = std::min(low_x, from);
        high_x = std::max(high_x, to);
        // The parent's row needs looking at only where this span reaches past the parent's
        // span: under the parent's span everything is filled already. Scanning it again
        // would double the reading of a large fill.
        for (const bool above : {true, false}) {
            if (above ? row == 0 : row + 1 == h) continue;
            const std::size_t next = above ? row - 1 : row + 1;
            if (s.parent_to > s.parent_from && s.parent_above == above) {
                push_runs(next, from, std::min(to, s.parent_from), from, to, !above);
                push_runs(next, std::max(from, s.parent_to), to, from, to, !above);
            } else {
                push_runs(next, from, to, from, to, !above);
            }
        }
    }
    if (filled > 0) {
        mark_changed(static_cast<std::int64_t>(low_x), static_cast<std::int64_t>(low_y),
                     static_cast<std::int64_t>(high_x), static_cast<std::int64_t>(high_y) + 1);
        if (extent)
            *extent = Rect{static_cast<int>(low_x), static_cast<int>(low_y), static_cast<int>(high_x - low_x),
                           static_cast<int>(high_y + 1 - low_y)};
    }
    return filled;
}

}  // namespace raster
