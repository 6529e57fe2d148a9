#include "raster/packed_pixels.h"

#include <algorithm>
#include <cstring>

namespace raster {

namespace {

constexpr std::size_t kLongestRun = 256;
constexpr int kLengthShift = 24;

// The first index from i on (below end) whose pixel is not c, or end. Eight pixels a round
// through 64-bit words, as the flood fill scans: packing reads the whole surface.
std::size_t run_end(const Colour* px, std::size_t i, std::size_t end, Colour c)
{
    const std::uint64_t cc = (std::uint64_t{c} << 32) | c;
    auto word = [px](std::size_t k) {
        std::uint64_t w;
        std::memcpy(&w, px + k, sizeof w);
        return w;
    };
    while (end - i >= 8 &&
           ((word(i) ^ cc) | (word(i + 2) ^ cc) | (word(i + 4) ^ cc) | (word(i + 6) ^ cc)) == 0)
        i += 8;
    while (i < end && px[i] == c) ++i;
    return i;
}

}  // namespace

PackedPixels::PackedPixels(const Canvas& canvas) : width_(canvas.width()), height_(canvas.height())
{
    const std::vector<Colour>& px = canvas.pixels();
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    std::vector<std::uint32_t> runs;
    runs.reserve(std::min<std::size_t>(n, 4096));
    for (std::size_t i = 0; i < n;) {
        const Colour c = px[i];
        if (c > kColourMask) {
            plain_ = true;
            words_.assign(px.begin(), px.begin() + static_cast<std::ptrdiff_t>(n));
            return;
        }
        const std::size_t end = run_end(px.data(), i + 1, n, c);
        std::size_t length = end - i;
        for (; length > kLongestRun; length -= kLongestRun)
            runs.push_back(c | static_cast<std::uint32_t>(kLongestRun - 1) << kLengthShift);
        runs.push_back(c | static_cast<std::uint32_t>(length - 1) << kLengthShift);
        i = end;
    }
    // Kept at its exact size: the runs are what a checkpoint costs in memory.
    words_.assign(runs.begin(), runs.end());
}

bool PackedPixels::unpack(Canvas& canvas) const
{
    if (canvas.width() != width_ || canvas.height() != height_) return false;
    Colour* out = canvas.overwrite_all();
    if (plain_) {
        std::copy(words_.begin(), words_.end(), out);
        return true;
    }
    const std::size_t n = words_.size();
    for (std::size_t k = 0; k < n;) {
        // Runs of one colour longer than a word holds follow each other: one fill for all.
        const Colour c = words_[k] & kColourMask;
        std::size_t length = 0;
        for (; k < n && (words_[k] & kColourMask) == c; ++k) length += (words_[k] >> kLengthShift) + 1;
        fill_pixels(out, length, c);
        out += length;
    }
    return true;
}

}  // namespace raster
