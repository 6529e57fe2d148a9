#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "turtle/handling.h"
#include "turtle/state.h"
#include "turtle/undo.h"

namespace trelvo {
namespace {

handling act(std::uint8_t art, double x1, double y1, double x2, double y2, double foer, double efter)
{
    return handling{art, 0, 1, true, x1, y1, x2, y2, foer, efter};
}
handling trin_(double x1, double y1, double x2, double y2, double r) { return act(trin, x1, y1, x2, y2, r, r); }
handling drej_(double x, double y, double foer, double efter) { return act(drej, x, y, x, y, foer, efter); }
handling hop_(double x1, double y1, double x2, double y2, double r) { return act(hop, x1, y1, x2, y2, r, r); }
handling marker(std::uint8_t art, double x, double y, double r) { return act(art, x, y, x, y, r, r); }

struct Turtle {
    double x, y, retning;
};

void place(State& s, Turtle t)
{
    s.pos_x = t.x;
    s.pos_y = t.y;
    s.retning = t.retning;
}

void expect_turtle(const State& s, Turtle t)
{
    EXPECT_EQ(s.pos_x, t.x);
    EXPECT_EQ(s.pos_y, t.y);
    EXPECT_EQ(s.retning, t.retning);
}

TEST(Opdat, AppendsInOrderWithEveryField)
{
    Liste l;
    opdat(l, trin, 0x123456, false, 1.5, 2.5, 3.5, 4.5, -90.0, 315.0, 3);
    opdat(l, drej, 7, true, 9, 8, 7, 6, 5, 4, 1);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], (handling{trin, 0x123456, 3, false, 1.5, 2.5, 3.5, 4.5, -90.0, 315.0}));
    EXPECT_EQ(l[1], (handling{drej, 7, 1, true, 9, 8, 7, 6, 5, 4}));

    slet_liste(l);
    EXPECT_TRUE(l.empty());
    slet_liste(l);
    EXPECT_TRUE(l.empty());
}

// Each case: a picture list, where the turtle stands before the undo, the list left
// afterwards and where the turtle must stand.
struct UndoCase {
    std::string name;
    std::vector<handling> before;
    Turtle at;
    std::size_t left;
    Turtle expected;
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class UndoOnce : public testing::TestWithParam<UndoCase> {};

TEST_P(UndoOnce, RemovesAndPutsTheTurtleBack)
{
    const UndoCase& c = GetParam();
    State s;
    s.billede = c.before;
    place(s, c.at);
    fortryd(s);
    ASSERT_EQ(s.billede.size(), c.left);
    EXPECT_TRUE(std::equal(s.billede.begin(), s.billede.end(), c.before.begin()));
    expect_turtle(s, c.expected);
    EXPECT_TRUE(s.optagelse.empty());
}

const handling kFirst = trin_(10, 20, 34, 20, 0);

INSTANTIATE_TEST_SUITE_P(
    Kinds, UndoOnce,
    testing::Values(
        UndoCase{"empty", {}, {5, 6, 7}, 0, {5, 6, 7}},
        // Behind another action each kind gives back its own start.
        UndoCase{"trin_after_drej", {drej_(100, 100, -90, 0), trin_(100, 100, 124, 100, 0)},
                 {124, 100, 0}, 1, {100, 100, 0}},
        UndoCase{"drej_after_trin", {kFirst, drej_(34, 20, 0, 45)}, {34, 20, 45}, 1, {34, 20, 0}},
        UndoCase{"hop_after_trin", {kFirst, hop_(34, 20, 72, 48, 0)}, {72, 48, 0}, 1, {34, 20, 0}},
        UndoCase{"fyld_after_trin", {kFirst, act(fyld, 3, 4, 34, 20, 0, 0)}, {34, 20, 0}, 1, {34, 20, 0}},
        UndoCase{"spil_start_after_trin", {kFirst, marker(spil_start, 1, 2, 3)}, {34, 20, 0}, 1, {34, 20, 0}},
        // Alone in the list: steps and turns go back to the start heading, not their own.
        UndoCase{"lone_drej", {drej_(100, 100, -90, 0)}, {100, 100, 0}, 0, {100, 100, -90}},
        UndoCase{"lone_trin_normalised", {trin_(210, 194, 234, 170, 270)}, {234, 170, 270}, 0, {210, 194, -90}},
        UndoCase{"lone_hop_keeps_heading", {hop_(50, 50, 96, 72, 180)}, {96, 72, 135}, 0, {50, 50, 135}},
        UndoCase{"lone_fyld", {act(fyld, 3, 4, 50, 50, 0, 0)}, {8, 9, 10}, 0, {8, 9, 10}},
        UndoCase{"lone_spil_start", {marker(spil_start, 1, 2, 3)}, {8, 9, 10}, 0, {8, 9, 10}},
        UndoCase{"lone_spil_slut", {marker(spil_slut, 1, 2, 3)}, {8, 9, 10}, 0, {8, 9, 10}},
        // A played-back block goes as one, back to where its first move began.
        UndoCase{"block",
                 {kFirst, marker(spil_start, 34, 20, 0), trin_(34, 20, 58, 20, 0), drej_(58, 20, 0, 90),
                  trin_(58, 20, 58, 44, 90), marker(spil_slut, 58, 44, 90)},
                 {58, 44, 90}, 1, {34, 20, 0}},
        UndoCase{"block_at_start_of_list",
                 {marker(spil_start, 34, 20, 0), hop_(34, 20, 58, 20, 0), drej_(58, 20, 0, 90),
                  marker(spil_slut, 58, 20, 90)},
                 {58, 20, 90}, 0, {34, 20, 0}},
        UndoCase{"empty_block", {kFirst, marker(spil_start, 34, 20, 0), marker(spil_slut, 34, 20, 0)},
                 {34, 20, 0}, 1, {34, 20, 0}},
        // Without its spil_start the block runs to the beginning and stops there; the last
        // removal is a lone step, which brings back the start heading.
        UndoCase{"spil_slut_without_start",
                 {trin_(10, 20, 34, 20, 0), drej_(34, 20, 0, 90), marker(spil_slut, 34, 20, 90)},
                 {34, 20, 90}, 0, {10, 20, -90}},
        // Only the last block goes; an earlier one stays whole.
        UndoCase{"two_blocks",
                 {marker(spil_start, 0, 0, -90), trin_(0, 0, 0, -24, -90), marker(spil_slut, 0, -24, -90),
                  marker(spil_start, 0, -24, -90), trin_(0, -24, 0, -48, -90), marker(spil_slut, 0, -48, -90)},
                 {0, -48, -90}, 3, {0, -24, -90}}),
    [](const testing::TestParamInfo<UndoCase>& i) { return i.param.name; });

TEST(Undo, WhileRecordingTakesOneActionFromTheRecordingOnly)
{
    State s;
    s.optager = true;
    s.billede = {kFirst, marker(spil_start, 34, 20, 0), trin_(34, 20, 58, 20, 0), marker(spil_slut, 58, 20, 0)};
    s.optagelse = {trin_(200, 200, 200, 176, -90), drej_(200, 176, -90, 0), marker(spil_slut, 200, 176, 0)};
    const Liste picture = s.billede;
    place(s, {200, 176, 0});

    fortryd(s);  // the spil_slut alone, though a block's end in the picture would take more
    EXPECT_EQ(s.optagelse.size(), 2u);
    expect_turtle(s, {200, 176, 0});
    fortryd(s);
    expect_turtle(s, {200, 176, -90});
    fortryd(s);
    expect_turtle(s, {200, 200, -90});
    EXPECT_TRUE(s.optagelse.empty());
    fortryd(s);
    expect_turtle(s, {200, 200, -90});
    EXPECT_EQ(s.billede, picture);
}

TEST(Undo, StepByStepWalksBackThroughTheDrawing)
{
    // The drawing of a pupil who turned right and took two steps, then turned again.
    State s;
    s.billede = {drej_(100, 100, -90, 0), trin_(100, 100, 124, 100, 0), trin_(124, 100, 148, 100, 0),
                 drej_(148, 100, 0, 90)};
    place(s, {148, 100, 90});
    const Turtle expected[] = {{148, 100, 0}, {124, 100, 0}, {100, 100, 0}, {100, 100, -90}, {100, 100, -90}};
    for (const Turtle& t : expected) {
        fortryd(s);
        expect_turtle(s, t);
    }
    EXPECT_TRUE(s.billede.empty());
}

}  // namespace
}  // namespace trelvo
