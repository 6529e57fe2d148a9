/*
 * Checks the raster Canvas: reads and writes outside the surface are ignored, rectangles are
 * filled with the brush and ringed with the pen, copies are clipped at both surfaces, and resizing
 * keeps the top left. Reference results come from get_pixel and set_pixel, or from a separate
 * copy, and the random tests use fixed seeds so that any failure repeats.
 */
#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "raster/canvas.h"
#include "tests/raster/picture.h"

namespace raster {
namespace {

using testing::kGreen;
using testing::kRed;
using testing::picture;

TEST(Canvas, PixelsOutsideAreNeitherReadNorWritten) {
    Canvas canvas(3, 2);
    canvas.set_pixel(2, 1, kRed);
    canvas.set_pixel(0, 0, 0xFF000000 | kGreen);  // only colour bits are stored
    // Coordinates just past each side, and a pair of extremes: the write is dropped and the read
    // answers kOutside.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {INT_MIN, INT_MAX}}) {
        canvas.set_pixel(x, y, kBlack);
        EXPECT_EQ(canvas.get_pixel(x, y), kOutside);
    }
    EXPECT_EQ(picture(canvas), "g..\n..r\n");

    // A negative width becomes 0 while the height is kept, which leaves no pixels at all.
    const Canvas empty(-4, 7);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), 7);
    EXPECT_TRUE(empty.pixels().empty());
}

TEST(Canvas, RectangleFillsWithTheBrushAndRingsWithThePen) {
    Canvas canvas(7, 5);
    canvas.brush.colour = kRed;
    canvas.pen.colour = kBlack;
    // The right and bottom bounds are exclusive: columns 1 to 5 and rows 1 to 4, a one-pixel black
    // ring around a 3 by 2 red inside.
    canvas.rectangle(1, 1, 6, 5);
    EXPECT_EQ(picture(canvas),
              ".......\n"
              ".#####.\n"
              ".#rrr#.\n"
              ".#rrr#.\n"
              ".#####.\n");

    // Past the edges only the part on the surface is drawn; the ring beyond is not.
    Canvas clipped(4, 3);
    clipped.brush.colour = kRed;
    // Only columns 0 to 1 of the fill and the right edge at x2 - 1 = 2 land on the surface; the
    // left, top and bottom edges lie outside.
    clipped.rectangle(-1, -1, 3, 9);
    EXPECT_EQ(picture(clipped),
              "rr#.\n"
              "rr#.\n"
              "rr#.\n");

    // The whole surface: the frame the picture is rebuilt on.
    Canvas frame(4, 3, kGreen);
    // The green start is overwritten by the default white brush inside and the black pen ring.
    frame.rectangle(0, 0, 4, 3);
    EXPECT_EQ(picture(frame), "####\n#..#\n####\n");
}

TEST(Canvas, RectangleRingChangesEachPixelOnceInAnInvertingMode) {
    // On a white brush an inverted ring is black all round, corners included, and a
    // rectangle one pixel high is all ring.
    Canvas canvas(6, 4, kGreen);
    // pmNot inverts what lies under the pen, so a corner touched twice by the ring would turn back
    // to white.
    canvas.pen.mode = PenMode::pmNot;
    canvas.rectangle(0, 0, 4, 3);
    canvas.rectangle(4, 3, 6, 4);
    EXPECT_EQ(picture(canvas),
              "####gg\n"
              "#..#gg\n"
              "####gg\n"
              "gggg##\n");
}

TEST(Canvas, EmptyOrReversedRectanglesDrawNothing) {
    const Canvas before(5, 4, kGreen);
    struct Case {
        int x1, y1, x2, y2;
    };
    // Zero width, zero height, reversed bounds, extreme reversed bounds, wholly right of the
    // surface, ending at 0 exclusive, and an off-surface range at INT_MIN.
    for (const Case c : {Case{2, 2, 2, 4}, Case{1, 3, 4, 3}, Case{4, 3, 1, 1}, Case{INT_MAX, INT_MAX, INT_MIN, INT_MIN},
                         Case{5, 0, 9, 4}, Case{-9, -9, 0, 0}, Case{INT_MIN, 1, INT_MIN + 1, 3}}) {
        Canvas canvas = before;
        canvas.rectangle(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(canvas.pixels(), before.pixels()) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    }
    Canvas all = before;
    // The brush whitens every pixel, and the ring lies at the int limits far off the surface.
    all.rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(all.pixels(), Canvas(5, 4).pixels());  // white inside, the ring far away
}

Canvas numbered(int w, int h) {
    Canvas canvas(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) canvas.set_pixel(x, y, static_cast<Colour>(1 + y * w + x));
    return canvas;
}

TEST(Canvas, CopyIsClippedToBothSurfaces) {
    std::mt19937 rng(3);
    const Canvas src = numbered(9, 6);
    auto any = [&] {
        const int values[] = {INT_MIN, INT_MAX, -20, 20};
        // One time in five a value at the int limits or ±20; otherwise a value from -10 to 15.
        return rng() % 5 == 0 ? values[rng() % 4] : static_cast<int>(rng() % 26) - 10;
    };
    for (int round = 0; round < 2000; ++round) {
        const int sx = any(), sy = any(), w = any(), h = any(), dx = any(), dy = any();
        Canvas dst(7, 8, kGreen);
        Canvas expected = dst;
        // Sums in long long avoid overflow, and 40 steps reach every source pixel that could land,
        // since sx is at least -20 apart from INT_MIN.
        for (long long j = 0; j < h && j < 40; ++j)
            for (long long i = 0; i < w && i < 40; ++i) {
                // Clamping keeps INT_MIN or INT_MAX plus an offset in range, where get_pixel then
                // answers kOutside.
                const Colour c = src.get_pixel(static_cast<int>(std::clamp<long long>(sx + i, INT_MIN, INT_MAX)),
                                               static_cast<int>(std::clamp<long long>(sy + j, INT_MIN, INT_MAX)));
                const long long tx = dx + i, ty = dy + j;
                if (c != kOutside && tx >= 0 && ty >= 0 && tx < 7 && ty < 8)
                    expected.set_pixel(static_cast<int>(tx), static_cast<int>(ty), c);
            }
        dst.copy_from(src, sx, sy, w, h, dx, dy);
        ASSERT_EQ(dst.pixels(), expected.pixels()) << sx << "," << sy << " " << w << "x" << h << " to " << dx << "," << dy;
    }
}

TEST(Canvas, CopyOntoItselfActsAsThoughFromACopy) {
    for (auto [dx, dy] : {std::pair{1, 1}, {-1, -1}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}, {1, -1}}) {
        Canvas canvas = numbered(6, 5);
        Canvas expected = canvas;
        // Copying from a separate copy of the canvas gives the result the overlapping self-copy
        // must match.
        expected.copy_from(Canvas(canvas), 1, 1, 4, 3, 1 + dx, 1 + dy);
        canvas.copy_from(canvas, 1, 1, 4, 3, 1 + dx, 1 + dy);
        EXPECT_EQ(canvas.pixels(), expected.pixels()) << dx << "," << dy;
    }
}

TEST(Canvas, ResizeKeepsTheTopLeftAndWhitensTheRest) {
    Canvas canvas(3, 2, kRed);
    canvas.set_pixel(2, 1, kBlack);
    canvas.resize(4, 3);
    // The 3 by 2 top left, its black pixel included, is kept, and the new column and row are
    // white.
    EXPECT_EQ(picture(canvas), "rrr.\nrr#.\n....\n");
    canvas.resize(2, 1);
    EXPECT_EQ(picture(canvas), "rr\n");
    canvas.resize(-3, 5);
    EXPECT_EQ(canvas.width(), 0);
    EXPECT_EQ(canvas.get_pixel(0, 0), kOutside);
    canvas.resize(2, 2);
    EXPECT_EQ(picture(canvas), "..\n..\n");
}

// Shrinking and growing within the memory the canvas already has moves rows in place; every
// step must leave what a fresh canvas with the old top left copied in would hold.
TEST(Canvas, ResizeInPlaceGivesTheSamePixelsAsAFreshCanvas) {
    Canvas canvas = numbered(7, 5);
    const Colour* memory = canvas.pixels().data();
    const std::pair<int, int> sizes[] = {{5, 4}, {7, 5}, {3, 6}, {6, 2}, {2, 9}, {7, 5}, {4, 4},
                                         {9, 6}, {1, 1}, {9, 6}};
    for (auto [w, h] : sizes) {
        Canvas expected(w, h);
        expected.copy_from(canvas, 0, 0, canvas.width(), canvas.height(), 0, 0);
        // Computed before the resize; when the new pixel count fits the existing capacity, the
        // buffer must be reused.
        const bool fits = static_cast<std::size_t>(w) * h <= canvas.pixels().capacity();
        canvas.resize(w, h);
        EXPECT_EQ(canvas.pixels(), expected.pixels()) << w << "x" << h;
        if (fits) {
            EXPECT_EQ(canvas.pixels().data(), memory) << w << "x" << h << " took new memory";
        }
        // Updated every step, because a step that grows past the capacity moves to new memory.
        memory = canvas.pixels().data();
        // Something of every step shows in the next, so a row moved wrongly is seen.
        canvas.set_pixel(w - 1, h - 1, kRed);
    }
}

}  // namespace
}  // namespace raster
