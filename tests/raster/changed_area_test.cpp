#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "raster/canvas.h"

namespace raster {
namespace {

bool inside(const Rect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// A view that shows only the changed rectangles must never miss a pixel: after every
// operation of a long random session, each pixel that differs from before lies in the
// answer, the answer lies on the surface, and asking again at once answers nothing.
TEST(ChangedArea, HoldsEveryWrittenPixelOfARandomSession) {
    std::mt19937 rng(17);
    auto any = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Canvas canvas(40, 30);
    Canvas other(25, 20, 0x123456);
    EXPECT_EQ(canvas.take_changed(), (Rect{0, 0, 40, 30}));  // never shown yet
    for (int step = 0; step < 4000; ++step) {
        const std::vector<Colour> before = canvas.pixels();
        const int w = canvas.width();
        canvas.pen.colour = static_cast<Colour>(any(0, 3)) * 0x3F3F3F;
        canvas.pen.width = any(1, 3) == 1 ? any(2, 9) : 1;
        canvas.pen.mode = static_cast<PenMode>(any(0, 2));
        canvas.brush.colour = static_cast<Colour>(any(0, 3)) * 0x3F3F3F;
        switch (any(0, 5)) {
            case 0: canvas.set_pixel(any(-3, 45), any(-3, 35), kBlack); break;
            case 1:
                canvas.move_to(any(-20, 60), any(-20, 50));
                canvas.line_to(any(-20, 60), any(-20, 50));
                break;
            case 2: canvas.rectangle(any(-10, 45), any(-10, 35), any(-10, 50), any(-10, 40)); break;
            case 3: {
                const int x = any(0, 39), y = any(0, 29);
                canvas.flood_fill(x, y, canvas.get_pixel(x, y));
                break;
            }
            case 4:
                canvas.copy_from(any(0, 1) ? other : canvas, any(-5, 30), any(-5, 25), any(0, 30), any(0, 25),
                                 any(-10, 45), any(-10, 35));
                break;
            default: canvas.row(any(0, 29))[any(0, 39)] = 0xABCDEF; break;
        }
        const Rect r = canvas.take_changed();
        ASSERT_TRUE(r.width >= 0 && r.height >= 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= 40 &&
                    r.y + r.height <= 30);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const auto i = static_cast<std::size_t>(y * w + x);
                if (canvas.pixels()[i] != before[i]) {
                    ASSERT_TRUE(inside(r, x, y)) << "step " << step << " pixel " << x << "," << y;
                }
            }
        }
        ASSERT_EQ(canvas.take_changed(), Rect{});
    }
}

TEST(ChangedArea, ASmallChangeGivesASmallRectangleAndNewSurfacesCountWhole) {
    Canvas canvas(100, 80);
    canvas.take_changed();
    canvas.move_to(10, 10);
    canvas.line_to(12, 10);  // a width-1 step: a few pixels, not the surface
    const Rect step = canvas.take_changed();
    EXPECT_TRUE(inside(step, 10, 10) && inside(step, 11, 10));
    EXPECT_LE(step.width * step.height, 25);

    canvas.resize(120, 80);
    EXPECT_EQ(canvas.take_changed(), (Rect{0, 0, 120, 80}));
    Canvas copy = canvas;  // whoever shows a copy has never seen it
    EXPECT_EQ(copy.take_changed(), (Rect{0, 0, 120, 80}));
    EXPECT_EQ(canvas.take_changed(), Rect{});
    canvas.flood_fill(5, 5, kBlack);  // nothing of that colour: nothing changes
    EXPECT_EQ(canvas.take_changed(), Rect{});
}

}  // namespace
}  // namespace raster
