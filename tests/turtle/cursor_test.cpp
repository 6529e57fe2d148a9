#include <gtest/gtest.h>

#include <cstdint>

#include "tests/turtle/fixture.h"
#include "turtle/moves.h"

namespace trelvo {
namespace {

using testing_turtle::Bord;
using testing_turtle::farvede;

struct Px {
    int x, y;
};

TEST(Cursor, CornersShowBlackOrRedOnWhite)
{
    const struct {
        double retning;
        Px p1, p2, p3, midt;
        Px stroke1, stroke2;  // halfway from the centre to each back corner
    } cases[] = {
        {-90, {215, 199}, {205, 199}, {210, 184}, {210, 194}, {212, 196}, {208, 196}},
        {0, {205, 199}, {205, 189}, {220, 194}, {210, 194}, {208, 196}, {208, 192}},
    };
    for (bool optager : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "retning " << c.retning << (optager ? " recording" : ""));
            Bord b;
            b.s.optager = optager;
            b.s.retning = c.retning;
            tegn_markoer(b.s, b.skaerm);
            const raster::Colour shown = optager ? 0x0000FF : raster::kBlack;
            for (Px p : {c.p1, c.p2, c.p3, c.stroke1, c.stroke2}) EXPECT_EQ(b.skaerm.get_pixel(p.x, p.y), shown) << p.x << "," << p.y;
            // Both strokes to the back corners start at the centre, which is inverted twice.
            EXPECT_EQ(b.skaerm.get_pixel(c.midt.x, c.midt.y), raster::kWhite);
            // Nothing lies outside the triangle's bounding box.
            int outside = 0;
            for (int y = 0; y < b.skaerm.height(); ++y)
                for (int x = 0; x < b.skaerm.width(); ++x)
                    if (b.skaerm.get_pixel(x, y) != raster::kWhite && (x < 205 || x > 220 || y < 184 || y > 199))
                        ++outside;
            EXPECT_EQ(outside, 0);
        }
    }
}

TEST(Cursor, DrawnTwiceGivesBackAnyBackground)
{
    Bord b;
    // Every pixel different, in all three colour channels.
    std::uint32_t seed = 12345;
    for (int y = 0; y < b.skaerm.height(); ++y)
        for (int x = 0; x < b.skaerm.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            b.skaerm.set_pixel(x, y, seed >> 8);
        }
    const std::vector<raster::Colour> before = b.skaerm.pixels();

    const struct {
        double x, y, retning;
    } places[] = {{210, 194, -90}, {100.5, 40.25, 37}, {0, 0, 45}, {420, 386, -135}, {-3, 200, 810}, {211.5, 390, 180}};
    for (bool optager : {false, true}) {
        for (const auto& p : places) {
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y << " " << p.retning << (optager ? " recording" : ""));
            b.s.optager = optager;
            b.s.pos_x = p.x;
            b.s.pos_y = p.y;
            b.s.retning = p.retning;
            tegn_markoer(b.s, b.skaerm);
            EXPECT_NE(b.skaerm.pixels(), before);
            tegn_markoer(b.s, b.skaerm);
            EXPECT_EQ(b.skaerm.pixels(), before);
        }
    }
}

TEST(Cursor, CutByTheAreasEdgeIsTheWholeCursorCut)
{
    // A window can leave a drawing area smaller than the cursor: what shows of it must be
    // exactly the whole cursor's pixels there, none lost or inverted twice where a stroke
    // leaves the area, at any heading and from every side.
    constexpr int kW = 13, kH = 9, kMargin = 24;
    for (double retning : {-90.0, 0.0, 45.0, 160.0}) {
        for (int y = -14; y <= kH + 14; ++y) {
            for (int x = -14; x <= kW + 14; ++x) {
                SCOPED_TRACE(testing::Message() << x << "," << y << " " << retning);
                State s;
                s.markoer_stoerrelse = 5;
                s.retning = retning;
                s.pos_x = x;
                s.pos_y = y;
                raster::Canvas cut(kW, kH);
                tegn_markoer(s, cut);
                s.pos_x += kMargin;
                s.pos_y += kMargin;
                raster::Canvas whole(kW + 2 * kMargin, kH + 2 * kMargin);
                tegn_markoer(s, whole);
                for (int j = 0; j < kH; ++j)
                    for (int i = 0; i < kW; ++i)
                        ASSERT_EQ(cut.get_pixel(i, j), whole.get_pixel(i + kMargin, j + kMargin)) << i << "," << j;
            }
        }
    }
}

TEST(Cursor, LeavesTheLinePen)
{
    for (bool optager : {false, true}) {
        Bord b;
        b.s.optager = optager;
        b.s.stregfarve = 0xABCDEF;
        b.s.stregbredde = 3;
        b.skaerm.pen = raster::Pen{0x111111, 7, raster::PenMode::pmNotXor};
        tegn_markoer(b.s, b.skaerm);
        EXPECT_EQ(b.skaerm.pen.colour, 0xABCDEFu);
        EXPECT_EQ(b.skaerm.pen.width, 3);
        EXPECT_EQ(b.skaerm.pen.mode, raster::PenMode::pmCopy);
        // The cursor itself is a thin outline whatever the line width.
        EXPECT_LE(farvede(b.skaerm), 60);
    }
}

}  // namespace
}  // namespace trelvo
