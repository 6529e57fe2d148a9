#pragma once
// A canvas's pixels kept small, as runs of one colour. A drawing is mostly large areas of one
// colour (the background, fills, long lines), so a surface of megabytes packs into some tens
// of kilobytes, and unpacking it is a sequence of fills, as fast as copying the pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/canvas.h"

namespace raster {

class PackedPixels {
public:
    PackedPixels() = default;
    explicit PackedPixels(const Canvas& canvas);

    // Writes the packed pixels over a canvas of the same size; any other size is left as it
    // was and answers false. Pen, brush and current point are not pixels and stay.
    bool unpack(Canvas& canvas) const;

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytes() const { return words_.capacity() * sizeof(std::uint32_t); }

private:
    int width_ = 0;
    int height_ = 0;
    // Normally one word a run: the colour in the low 24 bits, the run's length less one in
    // the top 8. A pixel with bits beyond the colour's (which no drawing operation stores,
    // but a writable row could) cannot be told from a length, so such a canvas is kept as
    // its plain pixels.
    bool plain_ = false;
    std::vector<std::uint32_t> words_;
};

}  // namespace raster
