#include <random>

#include <gtest/gtest.h>

#include "raster/canvas.h"

namespace raster {
namespace {

// One pixel through the pen: a line of one step draws its start only.
Colour through_pen(PenMode mode, Colour pen, Colour under) {
    Canvas canvas(3, 1, under);
    canvas.pen = Pen{pen, 1, mode};
    canvas.move_to(1, 0);
    canvas.line_to(2, 0);
    return canvas.get_pixel(1, 0);
}

TEST(PenMode, EachModeGivesItsPixel) {
    struct Case {
        PenMode mode;
        Colour pen, under, expected;
    };
    const Case cases[] = {
        {PenMode::pmCopy, 0x123456, 0xABCDEF, 0x123456},
        {PenMode::pmNot, 0x123456, 0x0000FF, 0xFFFF00},  // the pen colour plays no part
        {PenMode::pmNot, kBlack, kWhite, kBlack},
        {PenMode::pmNotXor, 0x0000FF, kWhite, 0x0000FF},  // red shows red on white
        {PenMode::pmNotXor, 0x0000FF, kBlack, 0xFFFF00},
        {PenMode::pmNotXor, 0x123456, 0x123456, kWhite},
        // A stray top byte in the pen never reaches the surface.
        {PenMode::pmCopy, 0xFF123456, kWhite, 0x123456},
        {PenMode::pmNotXor, 0xFF0000FF, kWhite, 0x0000FF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(through_pen(c.mode, c.pen, c.under), c.expected)
            << "mode " << static_cast<int>(c.mode) << " pen " << std::hex << c.pen << " under " << c.under;
    }
}

// Everything the cursor and the frame draw with, on a background of random colours:
// drawn twice in an inverting mode, every pixel must come back.
TEST(PenMode, InvertingModesDrawnTwiceRestoreAnyBackground) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-6, 26);
    Canvas background(20, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) background.set_pixel(x, y, static_cast<Colour>(rng()));

    for (PenMode mode : {PenMode::pmNot, PenMode::pmNotXor}) {
        for (int round = 0; round < 50; ++round) {
            Canvas canvas = background;
            // A white pen leaves pmNotXor with nothing to show.
            const Colour colour = (static_cast<Colour>(rng()) & kColourMask) | 0x000001;
            canvas.pen = Pen{colour == kWhite ? kBlack : colour, 1 + round % 4, mode};
            canvas.brush.style = BrushStyle::bsClear;
            int points[8];
            for (int& p : points) p = coord(rng);
            // The ring at least always lands on the surface.
            const int left = static_cast<int>(rng() % 18), top = static_cast<int>(rng() % 13);
            const int right = left + 2 + static_cast<int>(rng() % 9), bottom = top + 2 + static_cast<int>(rng() % 9);
            auto draw = [&] {
                canvas.move_to(points[0], points[1]);
                canvas.line_to(points[2], points[3]);
                canvas.line_to(points[4], points[5]);
                canvas.line_to(-1'000'000'000, points[6]);
                canvas.line_to(points[7], 1'000'000'000);
                canvas.rectangle(left, top, right, bottom);
            };
            draw();
            ASSERT_NE(canvas.pixels(), background.pixels()) << "round " << round;
            draw();
            ASSERT_EQ(canvas.pixels(), background.pixels()) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace raster
