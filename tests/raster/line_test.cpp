/*
 * Checks Canvas line drawing by reading back which pixels are black and comparing that mask with
 * the masks from line_reference.h, or with a text picture drawn by hand. LineMaker supplies the
 * randomized tests with endpoints near the surface, far off it, at the ends of int, and on either
 * side of it. Its fixed seed makes every run draw the same cases. Single-pixel lines, round wide
 * pens, pen modes and out-of-range widths are each checked.
 */
#include <climits>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "raster/canvas.h"
#include "tests/raster/line_reference.h"
#include "tests/raster/picture.h"

namespace raster {
namespace {

using testing::picture;
using testing::reference_line;
using testing::reference_wide_line;

// Reads pixels in the order pixels() gives them, which the comparisons rely on matching the
// reference masks' y * width + x indexing. Any colour but kBlack counts as uncovered.
std::vector<bool> black_mask(const Canvas& canvas) {
    std::vector<bool> mask;
    for (Colour c : canvas.pixels()) mask.push_back(c == kBlack);
    return mask;
}

std::string describe(int x0, int y0, int x1, int y1, int width) {
    std::ostringstream out;
    out << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << ") width " << width;
    return out.str();
}

// Endpoints of every kind that has broken line drawing somewhere: near the surface,
// a billion pixels off, at the ends of int, and pairs far apart on opposite sides whose
// line still crosses the surface.
struct LineMaker {
    // A fixed seed keeps every run, and so every failure message, reproducible.
    std::mt19937_64 rng{20261216};

    int near() { return std::uniform_int_distribution<int>(-20, 35)(rng); }
    // Up to a billion each way keeps values within int while making a line that crosses the
    // surface span hundreds of millions of pixels.
    int far() { return std::uniform_int_distribution<int>(-1'000'000'000, 1'000'000'000)(rng); }
    int extreme() {
        const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 7, INT_MAX - 1, INT_MAX};
        return values[std::uniform_int_distribution<int>(0, 7)(rng)];
    }

    void make(int& x0, int& y0, int& x1, int& y1) {
        switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
            case 0: x0 = near(); y0 = near(); x1 = near(); y1 = near(); break;
            case 1: x0 = far(); y0 = far(); x1 = near(); y1 = near(); break;
            case 2: {
                // Through a point near the surface, from a billion pixels away on each side.
                const int cx = near(), cy = near();
                // Halving keeps the reflected end inside int: with |x0| at most 5e8 and 2 * cx at
                // most 70 in size, x1 stays near 5e8. For example, cx = 10 and x0 = 400000000 give
                // x1 = -399999980, and the midpoint (cx, cy) lies on the surface.
                x0 = far() / 2; y0 = far() / 2;
                x1 = 2 * cx - x0; y1 = 2 * cy - y0;
                break;
            }
            // Between these values, differences such as INT_MAX - INT_MIN overflow int; the
            // reference works in 64 and 128 bits.
            case 3: x0 = extreme(); y0 = extreme(); x1 = extreme(); y1 = extreme(); break;
            default: x0 = far(); y0 = far(); x1 = far(); y1 = far(); break;
        }
        // Reversing half the cases draws each kind in both directions.
        if (std::uniform_int_distribution<int>(0, 1)(rng)) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
    }
};

TEST(Line, OnePixelLineLeavesOutItsEndPoint) {
    Canvas canvas(7, 5);
    canvas.move_to(0, 0);
    // The x-major line with n = 4 has minor values of 2i/4 rounded half down: 0, 0.5→0, 1, 1.5→1.
    // That gives (0,0),(1,0),(2,1),(3,1), with (4,2) left out.
    canvas.line_to(4, 2);
    canvas.line_to(4, 4);
    // A line back to where the pen stands has no pixels of its own.
    canvas.line_to(4, 4);
    EXPECT_EQ(picture(canvas),
              "##.....\n"
              "..##...\n"
              "....#..\n"
              "....#..\n"
              ".......\n");
    // The pen still ends at the last target, even though that pixel is not drawn.
    EXPECT_EQ(canvas.current_x(), 4);
    EXPECT_EQ(canvas.current_y(), 4);
}

TEST(Line, OnePixelLinesMatchTheUnclippedLineEverywhere) {
    constexpr int kW = 16, kH = 12;
    LineMaker maker;
    int crossing = 0;
    for (int n = 0; n < 4000; ++n) {
        int x0, y0, x1, y1;
        maker.make(x0, y0, x1, y1);
        Canvas canvas(kW, kH);
        canvas.move_to(x0, y0);
        canvas.line_to(x1, y1);
        const std::vector<bool> expected = reference_line(x0, y0, x1, y1, kW, kH);
        // ASSERT stops at the first mismatch, so one fault does not report thousands of cases.
        ASSERT_EQ(black_mask(canvas), expected) << describe(x0, y0, x1, y1, 1);
        for (bool b : expected) crossing += b ? 1 : 0;
    }
    // The cases must actually reach the surface, or the comparison proves little.
    EXPECT_GT(crossing, 4000);
}

TEST(Line, ExtremeEndpointsMatchTheUnclippedLine) {
    constexpr int kW = 9, kH = 7;
    struct Case {
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {INT_MIN, 3, INT_MAX, 4},             {INT_MAX, 4, INT_MIN, 3},
        {5, INT_MIN, 2, INT_MAX},             {INT_MIN, INT_MAX, INT_MAX, INT_MIN},
        {-1'000'000'000, -1'000'000'000, 1'000'000'000, 1'000'000'000},
        {INT_MIN, 0, 0, 0},                   {INT_MAX, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (int width : {1, 3}) {
            Canvas canvas(kW, kH);
            canvas.pen.width = width;
            canvas.move_to(c.x0, c.y0);
            canvas.line_to(c.x1, c.y1);
            // The same endpoints go through both references, so clipping of thin and wide lines is
            // checked alike.
            const auto expected = width == 1 ? reference_line(c.x0, c.y0, c.x1, c.y1, kW, kH)
                                             : reference_wide_line(c.x0, c.y0, c.x1, c.y1, width, kW, kH);
            EXPECT_EQ(black_mask(canvas), expected) << describe(c.x0, c.y0, c.x1, c.y1, width);
        }
    }
}

TEST(Line, WidePenStampsARoundFootprintWithBothEnds) {
    Canvas canvas(8, 5);
    canvas.pen.width = 3;
    canvas.move_to(2, 2);
    // With width 3, 4(dx² + dy²) ≤ 9 keeps the full 3x3 square, because a corner gives 8. Stamps
    // at x 2..5 therefore fill x 1..6 and y 1..3.
    canvas.line_to(5, 2);
    EXPECT_EQ(picture(canvas),
              "........\n"
              ".######.\n"
              ".######.\n"
              ".######.\n"
              "........\n");

    // A wide line of no length still leaves its footprint, here a rounded one.
    Canvas dot(7, 7);
    // With width 5, dx² + dy² ≤ 6.25 drops the corners (2,2) but keeps (2,1), which gives rows of
    // 3, 5, 5, 5 and 3.
    dot.pen.width = 5;
    dot.move_to(3, 3);
    dot.line_to(3, 3);
    EXPECT_EQ(picture(dot),
              ".......\n"
              "..###..\n"
              ".#####.\n"
              ".#####.\n"
              ".#####.\n"
              "..###..\n"
              ".......\n");
}

TEST(Line, WideLinesAreTheUnionOfTheirStampsInEveryMode) {
    constexpr int kW = 16, kH = 12;
    LineMaker maker;
    for (int n = 0; n < 1500; ++n) {
        int x0, y0, x1, y1;
        maker.make(x0, y0, x1, y1);
        // Widths cycle through 2..7, so the footprint is centred both on pixels (odd widths) and
        // on their corners (even widths).
        const int width = 2 + n % 6;
        const std::vector<bool> expected = reference_wide_line(x0, y0, x1, y1, width, kW, kH);
        // Black in copy mode; inverted exactly once (white to black) in the inverting
        // modes, which a pixel stamped twice would turn back to white.
        for (PenMode mode : {PenMode::pmCopy, PenMode::pmNot, PenMode::pmNotXor}) {
            Canvas canvas(kW, kH);
            canvas.pen = Pen{kBlack, width, mode};
            canvas.move_to(x0, y0);
            canvas.line_to(x1, y1);
            ASSERT_EQ(black_mask(canvas), expected)
                << describe(x0, y0, x1, y1, width) << " mode " << static_cast<int>(mode);
        }
    }
}

TEST(Line, PenWidthsOutsideTheRangeAreHeldToIt) {
    struct Case {
        int width, drawn_as;
    };
    // The canvas on the other side is given the width the clamp should produce, so only the clamp
    // itself is tested and not how a pen of that width looks.
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{INT_MIN, 1}, Case{INT_MAX, kMaxPenWidth}}) {
        Canvas actual(12, 9), expected(12, 9);
        actual.pen.width = c.width;
        expected.pen.width = c.drawn_as;
        for (Canvas* canvas : {&actual, &expected}) {
            // A line a billion pixels long each way crosses the whole surface and brings clipping
            // into the comparison.
            canvas->move_to(-1'000'000'000, 3);
            canvas->line_to(1'000'000'000, 5);
        }
        EXPECT_EQ(actual.pixels(), expected.pixels()) << c.width;
    }
}

}  // namespace
}  // namespace raster
