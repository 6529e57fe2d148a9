/*
 * Checks Canvas::flood_fill, which turns the region of colour c connected to the seed through its
 * four neighbours into the brush colour. Hand-drawn cases show that a diagonal line bounds a
 * region, that filling does not wrap from a row's end to the next row, and that nothing changes
 * when there is nothing to fill. Random grids are then compared with a plain breadth-first fill.
 */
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

// The width comes from the first row; '#' becomes black and every other character white.
Canvas from_picture(const std::vector<const char*>& rows) {
    Canvas canvas(static_cast<int>(std::string(rows[0]).size()), static_cast<int>(rows.size()));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.set_pixel(x, y, rows[static_cast<std::size_t>(y)][x] == '#' ? kBlack : kWhite);
    return canvas;
}

TEST(FloodFill, OnePixelDiagonalLineBoundsTheRegion) {
    // The black pixels touch only at corners, yet with four-neighbour filling they still wall off
    // the top-left region.
    Canvas canvas = from_picture({
        "...#..",
        "..#...",
        ".#....",
        "#.....",
    });
    canvas.brush.colour = kRed;
    canvas.flood_fill(0, 0, kWhite);
    EXPECT_EQ(picture(canvas),
              "rrr#..\n"
              "rr#...\n"
              "r#....\n"
              "#.....\n");
}

// A region that ends at the right edge must not run on into the next row's start.
TEST(FloodFill, DoesNotWrapAroundRowEnds) {
    Canvas canvas = from_picture({
        "###..",
        "..###",
    });
    canvas.brush.colour = kGreen;
    // The region is (3,0) and (4,0); the next pixel in memory is the white (0,1), which lies on
    // another row.
    canvas.flood_fill(4, 0, kWhite);
    EXPECT_EQ(picture(canvas),
              "###gg\n"
              "..###\n");
}

TEST(FloodFill, ChangesNothingWhenThereIsNothingToFill) {
    const Canvas before = from_picture({
        ".#..",
        "#...",
    });
    struct Case {
        int x, y;
        Colour c, brush;
        BrushStyle style;
    };
    // With extra bits set above the colour, the brush still counts as white once only the colour
    // bits are kept; a clear brush fills nothing.
    const Case cases[] = {
        {-1, 0, kWhite, kRed, BrushStyle::bsSolid},        // outside, each side
        {4, 0, kWhite, kRed, BrushStyle::bsSolid},
        {0, 2, kWhite, kRed, BrushStyle::bsSolid},
        {0, -1, kWhite, kRed, BrushStyle::bsSolid},
        {INT_MIN, INT_MAX, kWhite, kRed, BrushStyle::bsSolid},
        {0, 0, kOutside, kRed, BrushStyle::bsSolid},       // what get_pixel answers outside
        {1, 0, kWhite, kRed, BrushStyle::bsSolid},         // the seed is not c
        {2, 0, kWhite, kWhite, BrushStyle::bsSolid},       // already the brush colour
        {2, 0, kWhite, 0xFF000000 | kWhite, BrushStyle::bsSolid},
        {2, 0, kWhite, kRed, BrushStyle::bsClear},
    };
    for (const Case& c : cases) {
        Canvas canvas = before;
        canvas.brush = Brush{c.brush, c.style};
        canvas.flood_fill(c.x, c.y, c.c);
        EXPECT_EQ(canvas.pixels(), before.pixels()) << c.x << "," << c.y;
    }
}

// Plain breadth-first search over neighbours, the definition of the region.
std::vector<Colour> reference_fill(const Canvas& canvas, int x, int y, Colour fill) {
    std::vector<Colour> px = canvas.pixels();
    const int w = canvas.width(), h = canvas.height();
    const Colour c = px[static_cast<std::size_t>(y * w + x)];
    // A pixel is marked when it is queued, so no pixel enters the queue twice, and the queue is
    // read by index instead of being popped.
    std::vector<bool> seen(px.size());
    std::vector<int> queue{y * w + x};
    seen[static_cast<std::size_t>(y * w + x)] = true;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int i = queue[head];
        px[static_cast<std::size_t>(i)] = fill;
        const int cx = i % w, cy = i / w;
        const int nx[] = {cx - 1, cx + 1, cx, cx};
        const int ny[] = {cy, cy, cy - 1, cy + 1};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
            const auto j = static_cast<std::size_t>(ny[k] * w + nx[k]);
            // Compared against the untouched canvas, not px, so pixels already filled are not
            // taken for the fill colour.
            if (seen[j] || canvas.pixels()[j] != c) continue;
            seen[j] = true;
            queue.push_back(ny[k] * w + nx[k]);
        }
    }
    return px;
}

TEST(FloodFill, FillsExactlyTheFourConnectedRegion) {
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + static_cast<int>(rng() % 24), h = 1 + static_cast<int>(rng() % 18);
        Canvas canvas(w, h);
        // Mostly one colour, so regions are large and winding.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (rng() % 100 < 35) canvas.set_pixel(x, y, rng() % 3 == 0 ? kRed : kBlack);
        const int x = static_cast<int>(rng() % static_cast<unsigned>(w));
        const int y = static_cast<int>(rng() % static_cast<unsigned>(h));
        const Colour c = canvas.get_pixel(x, y);
        // The grids hold no green, so this always chooses a fill colour that differs from c.
        const Colour fill = c == kGreen ? kRed : kGreen;
        const std::vector<Colour> expected = reference_fill(canvas, x, y, fill);
        canvas.brush.colour = fill;
        canvas.flood_fill(x, y, c);
        ASSERT_EQ(canvas.pixels(), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace raster
