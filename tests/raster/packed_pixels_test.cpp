// A packed canvas must come back as exactly the pixels it was packed from, whatever their
// runs look like; a rebuild that starts from one would otherwise carry the fault into
// every later fill.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "raster/packed_pixels.h"

namespace raster {
namespace {

struct Case {
    const char* name;
    int width, height;
    std::function<void(Canvas&)> draw;
};

TEST(PackedPixels, UnpacksToExactlyThePixelsPacked)
{
    const Case cases[] = {
        {"empty", 0, 0, [](Canvas&) {}},
        {"one pixel", 1, 1, [](Canvas& c) { c.set_pixel(0, 0, 0x123456); }},
        // Runs of exactly the longest one word holds, one past it, and one across rows.
        {"runs about the longest length", 300, 3,
         [](Canvas& c) {
             for (int x = 0; x < 256; ++x) c.set_pixel(x, 0, kBlack);
             for (int x = 0; x < 257; ++x) c.set_pixel(x, 1, 0x00FF00);
             for (int x = 290; x < 300; ++x) c.set_pixel(x, 1, 0x0000FF);
             for (int x = 0; x < 20; ++x) c.set_pixel(x, 2, 0x0000FF);
         }},
        {"every pixel its own run", 61, 7,
         [](Canvas& c) {
             for (int y = 0; y < c.height(); ++y)
                 for (int x = 0; x < c.width(); ++x) c.set_pixel(x, y, static_cast<Colour>(x * 7 + y * 1000));
         }},
        {"noise in a few colours", 97, 31,
         [](Canvas& c) {
             std::mt19937 rng(5);
             for (int y = 0; y < c.height(); ++y)
                 for (int x = 0; x < c.width(); ++x)
                     if (rng() % 3 == 0) c.set_pixel(x, y, rng() % 2 ? kBlack : 0xFFFFFE);
         }},
        // Bits above the colour's, written through a raw row, would read as a run's length.
        {"bits beyond the colour", 40, 2, [](Canvas& c) { c.row(1)[3] = 0x7F00FF00; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas original(k.width, k.height);
        k.draw(original);
        const PackedPixels packed(original);

        Canvas back(k.width, k.height, 0xABCDEF);
        back.pen.colour = 0x0000FF;
        const std::uint64_t stamp = back.stamp();
        back.take_changed();
        ASSERT_TRUE(packed.unpack(back));
        EXPECT_EQ(back.pixels(), original.pixels());
        EXPECT_EQ(back.pen.colour, 0x0000FFu);
        EXPECT_NE(back.stamp(), stamp);
        const Rect all = k.width > 0 && k.height > 0 ? Rect{0, 0, k.width, k.height} : Rect{};
        EXPECT_EQ(back.take_changed(), all);
        EXPECT_LE(packed.bytes(), original.pixels().size() * sizeof(Colour));
    }

    // Another size is refused and the canvas left as it was.
    const PackedPixels packed(Canvas(4, 4, kBlack));
    Canvas other(4, 5);
    EXPECT_FALSE(packed.unpack(other));
    EXPECT_EQ(other.pixels(), Canvas(4, 5).pixels());
}

TEST(PackedPixels, AFilledDrawingPacksSmall)
{
    // The background, a frame and a few filled shapes: what checkpoints hold. Packed, it must
    // take a small part of its pixels, or a rebuild could keep only a few.
    Canvas c(800, 600);
    c.brush.colour = 0x00C000;
    c.rectangle(0, 0, 800, 600);
    for (int k = 0; k < 20; ++k) {
        c.brush.colour = static_cast<Colour>(0x102030 * (k + 1)) & kColourMask;
        c.rectangle(30 * k, 20 * k, 30 * k + 100, 20 * k + 80);
    }
    EXPECT_LT(PackedPixels(c).bytes() * 50, c.pixels().size() * sizeof(Colour));
}

}  // namespace
}  // namespace raster
