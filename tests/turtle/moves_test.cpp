/*
 * Tests frem, bak, hdrej and vdrej from the fixture turtle on the three lattice models. It checks
 * exact end points, the heading a step leaves, what crawling and flying draw, and the move of
 * actions to the recording list while recording. Each move must add one handling, compared field
 * by field. The cursor is drawn before and after a move, and since drawing it twice gives back the
 * background, only what the move drew is left to count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/turtle/fixture.h"
#include "turtle/moves.h"

namespace trelvo {
namespace {

using testing_turtle::Bord;
using testing_turtle::farvede;

// x and y are exact end points, while px and py are the pixels raster::nearest rounds them to. So
// a case shows both how far a step strays from the lattice and that it still hits the right pixel.
struct StepCase {
    std::string name;
    std::int32_t model;
    std::int32_t afstand;
    double retning;
    bool forward;
    double x, y;          // where the step ends, to 1e-8 of a pixel
    int px, py;           // the pixel it is drawn to
    double retning_efter; // the heading the step leaves and records
};

// Printing only the name keeps gtest from dumping the struct's bytes in messages.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class Step : public testing::TestWithParam<StepCase> {};

TEST_P(Step, EndsWhereTheLatticeSaysAndRecordsATrin)
{
    const StepCase& c = GetParam();
    Bord b;
    b.s.model = c.model;
    b.s.afstand = c.afstand;
    b.s.retning = c.retning;
    b.s.stregfarve = 0x00A000;
    b.s.stregbredde = 3;

    (c.forward ? frem : bak)(b.s, b.skaerm);

    EXPECT_NEAR(b.s.pos_x, c.x, 1e-8);
    EXPECT_NEAR(b.s.pos_y, c.y, 1e-8);
    EXPECT_EQ(raster::nearest(b.s.pos_x), c.px);
    EXPECT_EQ(raster::nearest(b.s.pos_y), c.py);
    EXPECT_EQ(b.s.retning, c.retning_efter);
    // EXPECT_EQ counts -0 equal to 0, so the sign is compared on its own; heading_minus_360_is_0
    // needs +0.
    EXPECT_EQ(std::signbit(b.s.retning), std::signbit(c.retning_efter));
    ASSERT_EQ(b.s.billede.size(), 1u);
    // The recorded trin starts at the fixture's 210,194 and ends at the exact end point. It holds
    // retning_efter as both its before and after heading, so on the diagonal lattice it records
    // the normalised heading, not the one the step began with.
    EXPECT_EQ(b.s.billede[0],
              (handling{trin, 0x00A000, 3, true, 210, 194, b.s.pos_x, b.s.pos_y, c.retning_efter, c.retning_efter}));
}

// Worked cases: isometric at -30 moves 24·cos30 ≈ 20.78 right and 12 up, to 230.78,182.
// diagonal_minus_45 becomes 315 and goes 24 right and 24 up, to 234,170. A heading of 360 stays
// 360 and ends 2.2e-6 below y 194, while -360 becomes 0 and ends exactly on it.
INSTANTIATE_TEST_SUITE_P(
    Lattices, Step,
    testing::Values(
        // The constant 3.1415927 leaves a straight step a hair off the lattice line.
        StepCase{"square_up", 1, 24, -90, true, 209.99999944307, 170.0, 210, 170, -90},
        StepCase{"square_back", 1, 24, -90, false, 210.00000055692, 218.0, 210, 218, -90},
        StepCase{"square_fine_right", 1, 12, 0, true, 222.0, 194.0, 222, 194, 0},
        // Turns never normalise: ten right turns from up point down, 810 degrees.
        StepCase{"square_heading_810", 1, 24, 810, true, 209.99999498770, 218.0, 210, 218, 810},
        StepCase{"isometric", 3, 24, -30, true, 230.78460959801, 181.99999983923, 231, 182, -30},
        // On the 45-degree lattice the heading comes into 0..360 first, and a diagonal
        // is sqrt(2) spacings long.
        StepCase{"diagonal_minus_45", 2, 24, -45, true, 234.00000194923, 170.00000194923, 234, 170, 315},
        StepCase{"diagonal_minus_135", 2, 24, -135, true, 186.00000139231, 169.99999860769, 186, 170, 225},
        StepCase{"heading_720_is_360", 2, 24, 720, true, 234.0, 194.00000222769, 234, 194, 360},
        StepCase{"heading_360_stays", 2, 24, 360, true, 234.0, 194.00000222769, 234, 194, 360},
        StepCase{"heading_minus_360_is_0", 2, 24, -360, true, 234.0, 194.0, 234, 194, 0},
        // Stepping with 450 itself would land at 210.0000013923.
        StepCase{"straight_back", 2, 12, 450, false, 210.00000027846, 182.0, 210, 182, 90}),
    [](const testing::TestParamInfo<StepCase>& i) { return i.param.name; });

TEST(StepHeading, HugeHeadingOnTheDiagonalLatticeStillEnds)
{
    // Taking 360 from 1e20 leaves 1e20; a heading like this can only come from a file,
    // and must not hang the step. 1e20 is 280 degrees past a whole number of turns.
    Bord b;
    b.s.model = 2;
    b.s.retning = 1e20;
    frem(b.s, b.skaerm);
    EXPECT_EQ(b.s.retning, 280.0);
    // The end lies 24·√2 ≈ 33.94 from 210,194 along 280 degrees: about 5.89 right and 33.43 up.
    EXPECT_NEAR(b.s.pos_x, 215.8938, 1e-4);
    EXPECT_NEAR(b.s.pos_y, 160.5745, 1e-4);
}

TEST(StepDrawing, CrawlDrawsTheLineUnderTheCursorAndFlyDrawsNothing)
{
    for (bool kravl : {true, false}) {
        SCOPED_TRACE(kravl ? "kravl" : "flyv");
        Bord b;
        b.s.kravl = kravl;
        b.s.stregfarve = 0x0000C0;
        tegn_markoer(b.s, b.skaerm);
        frem(b.s, b.skaerm);
        tegn_markoer(b.s, b.skaerm);  // take the cursor away to see what the step left

        // The old cursor is gone and only the line is left, its end point excluded.
        EXPECT_EQ(farvede(b.skaerm), kravl ? 24 : 0);
        // Rows 171 to 194 make 24 pixels, all of the count above, so the line lies in column 210
        // alone and stops short of y 170.
        for (int y = 171; y <= 194; ++y) EXPECT_EQ(b.skaerm.get_pixel(210, y), kravl ? 0x0000C0u : raster::kWhite);
        ASSERT_EQ(b.s.billede.size(), 1u);
        EXPECT_EQ(b.s.billede[0].streg, kravl);
        EXPECT_EQ(b.s.billede[0].art, trin);
        EXPECT_EQ(b.s.pos_y, 170.0);
        // These are read after the last cursor draw, so they show the pen the cursor leaves, in
        // both modes.
        EXPECT_EQ(b.skaerm.pen.colour, 0x0000C0u);
        EXPECT_EQ(b.skaerm.pen.mode, raster::PenMode::pmCopy);
        EXPECT_EQ(b.skaerm.pen.width, 1);
    }
}

TEST(StepDrawing, ThickLineUsesThePenWidth)
{
    Bord b;
    b.s.stregbredde = 3;
    b.s.retning = 0;
    tegn_markoer(b.s, b.skaerm);
    frem(b.s, b.skaerm);
    tegn_markoer(b.s, b.skaerm);

    // The step runs right from 210,194. Width 3 covers rows 193 to 195 and leaves rows 191 and 197
    // white, checked inside the line away from both ends.
    for (int x = 212; x <= 232; ++x) {
        for (int y = 193; y <= 195; ++y) EXPECT_EQ(b.skaerm.get_pixel(x, y), raster::kBlack) << x << "," << y;
        EXPECT_EQ(b.skaerm.get_pixel(x, 191), raster::kWhite) << x;
        EXPECT_EQ(b.skaerm.get_pixel(x, 197), raster::kWhite) << x;
    }
    EXPECT_EQ(b.s.billede.at(0).bredde, 3);
    EXPECT_EQ(b.skaerm.pen.width, 3);
}

TEST(StepList, WhileRecordingGoesOnTheRecordingList)
{
    Bord b;
    b.s.optager = true;
    b.s.billede = {handling{hop, 0, 1, true, 1, 2, 3, 4, 5, 5}};
    frem(b.s, b.skaerm);
    hdrej(b.s, b.skaerm);
    // The earlier hop stays alone in billede, so the moves did not touch it at all.
    EXPECT_EQ(b.s.billede.size(), 1u);
    ASSERT_EQ(b.s.optagelse.size(), 2u);
    EXPECT_EQ(b.s.optagelse[0].art, trin);
    EXPECT_EQ(b.s.optagelse[1].art, drej);
}

struct TurnCase {
    std::string name;
    std::int32_t model;
    bool right;
    int times;
    double retning;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class Turn : public testing::TestWithParam<TurnCase> {};

TEST_P(Turn, AddsTheModelsAngleWithoutNormalising)
{
    const TurnCase& c = GetParam();
    Bord b;
    b.s.model = c.model;
    b.s.pos_x = 101.5;
    b.s.pos_y = 99.25;
    b.s.kravl = false;
    b.s.stregfarve = 0x123456;
    tegn_markoer(b.s, b.skaerm);
    for (int i = 0; i < c.times; ++i) (c.right ? hdrej : vdrej)(b.s, b.skaerm);

    EXPECT_EQ(b.s.retning, c.retning);
    EXPECT_EQ(b.s.pos_x, 101.5);
    EXPECT_EQ(b.s.pos_y, 99.25);
    ASSERT_EQ(b.s.billede.size(), static_cast<std::size_t>(c.times));
    // Each turn adds the same angle, so one turn is the total change from -90 divided by the
    // count. For example, (810+90)/10 = 90 on the square lattice and (-510+90)/7 = -60 on the
    // isometric one.
    const double step = (c.retning + 90) / c.times;
    for (int i = 0; i < c.times; ++i)
        EXPECT_EQ(b.s.billede[i], (handling{drej, 0x123456, 1, false, 101.5, 99.25, 101.5, 99.25, -90 + i * step,
                                            -90 + (i + 1) * step}));
    // A turn draws nothing but the cursor, and erases the old one first.
    tegn_markoer(b.s, b.skaerm);
    EXPECT_EQ(farvede(b.skaerm), 0);
}

INSTANTIATE_TEST_SUITE_P(Lattices, Turn,
                         testing::Values(TurnCase{"square_right_ten_times", 1, true, 10, 810},
                                         TurnCase{"square_left", 1, false, 1, -180},
                                         TurnCase{"diagonal_left", 2, false, 1, -135},
                                         TurnCase{"diagonal_right_three", 2, true, 3, 45},
                                         TurnCase{"isometric_right", 3, true, 1, -30},
                                         TurnCase{"isometric_left_seven", 3, false, 7, -510}),
                         [](const testing::TestParamInfo<TurnCase>& i) { return i.param.name; });

TEST(TurnThenStep, LeftOnTheDiagonalLatticeThenAStepGoesTheDiagonal)
{
    Bord b;
    b.s.model = 2;
    vdrej(b.s, b.skaerm);
    EXPECT_EQ(b.s.retning, -135);
    frem(b.s, b.skaerm);
    // The turn records -135 unchanged. Only the step brings it into 0..360 as 225, and that is
    // what the step records as its heading before.
    EXPECT_EQ(b.s.retning, 225);
    EXPECT_EQ(raster::nearest(b.s.pos_x), 186);
    EXPECT_EQ(raster::nearest(b.s.pos_y), 170);
    ASSERT_EQ(b.s.billede.size(), 2u);
    EXPECT_EQ(b.s.billede[0].retning_efter, -135);
    EXPECT_EQ(b.s.billede[1].retning_foer, 225);
}

TEST(Kravl, ItemZeroCrawlsItemOneFliesAndNothingElseChangesIt)
{
    State s;
    const struct {
        int valgt;
        bool before, after;
    } cases[] = {{1, true, false}, {0, false, true}, {-1, true, true}, {-1, false, false}, {2, false, false}};
    for (const auto& c : cases) {
        s.kravl = c.before;
        vaelg_kravl(s, c.valgt);
        EXPECT_EQ(s.kravl, c.after) << c.valgt;
    }
    EXPECT_TRUE(s.billede.empty());
}

}  // namespace
}  // namespace trelvo
