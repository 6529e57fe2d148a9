/*
 * Checks that AppMessage acts only on a key-down of one of the four arrows, using the fixture
 * turtle at 210,194 with heading -90. Up and down step 24 forward or back, and left and right
 * turn; each records one action and returns true. Any other message or key returns false and
 * leaves the turtle, the list and the screen untouched.
 */
#include <gtest/gtest.h>

#include "tests/turtle/fixture.h"
#include "turtle/keys.h"
#include "turtle/moves.h"

namespace trelvo {
namespace {

using testing_turtle::Bord;

TEST(AppMessage, ArrowKeysStepAndTurn)
{
    // Down steps back without turning: the heading stays -90 while y goes from 194 to 218.
    const struct {
        unsigned key;
        std::uint8_t art;
        double retning;
        int px, py;
    } cases[] = {
        {VK_LEFT, drej, -180, 210, 194},
        {VK_UP, trin, -90, 210, 170},
        {VK_RIGHT, drej, 0, 210, 194},
        {VK_DOWN, trin, -90, 210, 218},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Bord b;
        tegn_markoer(b.s, b.skaerm);
        EXPECT_TRUE(AppMessage(b.s, b.skaerm, WM_KEYDOWN, c.key));
        EXPECT_EQ(b.s.retning, c.retning);
        EXPECT_EQ(raster::nearest(b.s.pos_x), c.px);
        EXPECT_EQ(raster::nearest(b.s.pos_y), c.py);
        ASSERT_EQ(b.s.billede.size(), 1u);
        EXPECT_EQ(b.s.billede[0].art, c.art);
    }
}

TEST(AppMessage, OtherKeysAndMessagesPassUntouched)
{
    const struct {
        unsigned message, key;
    } cases[] = {
        {0x0101, VK_UP},          // key up
        {0x0102, VK_LEFT},        // a character
        {0x0104, VK_DOWN},        // a system key down
        {WM_KEYDOWN, 36},         // home
        {WM_KEYDOWN, 41},         // select, just past the arrows
        {WM_KEYDOWN, 'W'},
        {WM_KEYDOWN, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << " " << c.key);
        Bord b;
        // The cursor is drawn before the call, so the pixel comparison also shows that the handler
        // neither erased nor redrew it.
        tegn_markoer(b.s, b.skaerm);
        const std::vector<raster::Colour> screen = b.skaerm.pixels();
        EXPECT_FALSE(AppMessage(b.s, b.skaerm, c.message, c.key));
        EXPECT_EQ(b.s.pos_x, 210.0);
        EXPECT_EQ(b.s.pos_y, 194.0);
        EXPECT_EQ(b.s.retning, -90.0);
        EXPECT_TRUE(b.s.billede.empty());
        EXPECT_EQ(b.skaerm.pixels(), screen);
    }
}

}  // namespace
}  // namespace trelvo
