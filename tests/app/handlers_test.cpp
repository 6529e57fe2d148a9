// The move handlers, the arrow keys, undo, painting and resizing of the drawing area.

#include <gtest/gtest.h>

#include <string>

#include "app/tform1.h"
#include "render/clicks.h"
#include "tests/support/describe.h"
#include "tests/support/scripted_window.h"
#include "turtle/keys.h"

namespace trelvo {
namespace {

TEST(MoveButtons, EachMovesTheTurtleOnceAndShowsTheScreen)
{
    struct Case {
        void (TForm1::*knap)();
        unsigned tast;
        double pos_y, retning;
    };
    const Case cases[] = {
        {&TForm1::SpeedButton1Click, VK_UP, 170.0, -90.0},
        {&TForm1::SpeedButton2Click, VK_DOWN, 218.0, -90.0},
        {&TForm1::SpeedButton3Click, VK_LEFT, 194.0, -180.0},
        {&TForm1::SpeedButton4Click, VK_RIGHT, 194.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tast);
        ScriptedWindow knap, tast;
        knap.start();
        tast.start();
        const int vist = knap.port.screen_shown;

        (knap.form.*c.knap)();
        EXPECT_TRUE(tast.form.AppMessage(WM_KEYDOWN, c.tast));

        EXPECT_EQ(knap.state().pos_y, c.pos_y);
        EXPECT_EQ(knap.state().retning, c.retning);
        EXPECT_EQ(knap.state().billede.size(), 1u);
        EXPECT_EQ(knap.port.screen_shown, vist + 1);
        // The arrow key is the same command as its button, pixel for pixel.
        EXPECT_EQ(describe(tast.state()), describe(knap.state()));
        EXPECT_EQ(pixel_difference(knap.form.skaerm(), tast.form.skaerm()), "");
        EXPECT_EQ(tast.port.screen_shown, vist + 1);
    }
}

TEST(MoveButtons, OtherKeysAndMessagesPass)
{
    ScriptedWindow w;
    w.start();
    const std::string foer = describe(w.state());
    const int vist = w.port.screen_shown;
    EXPECT_FALSE(w.form.AppMessage(WM_KEYDOWN, 65));
    EXPECT_FALSE(w.form.AppMessage(WM_KEYDOWN + 1, VK_UP));  // key up
    EXPECT_EQ(describe(w.state()), foer);
    EXPECT_EQ(w.port.screen_shown, vist);
}

TEST(MoveButtons, CrawlOrFlyFollowsTheRadioGroup)
{
    ScriptedWindow w;
    w.start();
    w.choose(Control::RadioGroup1, 1);
    EXPECT_FALSE(w.state().kravl);
    w.choose(Control::RadioGroup1, -1);
    EXPECT_FALSE(w.state().kravl);
    w.form.SpeedButton1Click();
    EXPECT_FALSE(w.state().billede.back().streg);
    w.choose(Control::RadioGroup1, 0);
    EXPECT_TRUE(w.state().kravl);
}

TEST(Mouse, LeftJumpsAndRightFillsOnTheScreen)
{
    ScriptedWindow w;
    w.start();
    const int vist = w.port.screen_shown;
    w.form.PaintBox1MouseUp(MouseButton::Left, 246, 194);
    EXPECT_EQ(w.state().pos_x, 258.0);
    EXPECT_EQ(w.state().pos_y, 194.0);
    w.choose(Control::ColorGrid2, 9);
    w.form.PaintBox1MouseUp(MouseButton::Right, 100, 100);
    EXPECT_EQ(w.form.skaerm().get_pixel(100, 100), 0x0000FFu);
    EXPECT_EQ(w.port.screen_shown, vist + 2);
}

TEST(Undo, RebuildsTheScreenFromTheList)
{
    ScriptedWindow w;
    w.start();
    w.choose(Control::RadioGroup2, 1);
    w.form.SpeedButton1Click();
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    w.choose(Control::ColorGrid2, 12);
    w.form.PaintBox1MouseUp(MouseButton::Right, 150, 100);
    const std::string tilstand = describe(w.state());
    const raster::Canvas skaerm = w.form.skaerm();

    w.choose(Control::ColorGrid1, 9);
    w.form.SpeedButton1Click();
    w.form.Button1Click();
    w.choose(Control::ColorGrid1, 0);

    EXPECT_EQ(describe(w.state()), tilstand);
    EXPECT_EQ(pixel_difference(skaerm, w.form.skaerm()), "");
}

TEST(Undo, OnAnEmptyListStillRedraws)
{
    ScriptedWindow w;
    w.start();
    const raster::Canvas skaerm = w.form.skaerm();
    w.form.skaerm().set_pixel(5, 5, 0x0000FF);
    const int vist = w.port.screen_shown;

    w.form.Button1Click();

    EXPECT_EQ(pixel_difference(skaerm, w.form.skaerm()), "");
    EXPECT_EQ(w.port.screen_shown, vist + 1);
}

TEST(Paint, WhileRecordingFollowsTheRecordingAndAfterwardsLeavesTheTurtle)
{
    ScriptedWindow w;
    w.start();
    w.form.SpeedButton1Click();  // a picture the recording must not show

    w.state().optager = true;
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    w.form.SpeedButton1Click();
    const double slut_x = w.state().pos_x, slut_y = w.state().pos_y;
    ASSERT_EQ(w.state().optagelse.size(), 3u);

    // Somewhere the recording does not end, as after a covered window was drawn on.
    w.state().pos_x = 50;
    w.state().pos_y = 60;
    w.state().retning = 45;
    const int vist = w.port.screen_shown;
    w.form.PaintBox1Paint();
    EXPECT_EQ(w.port.screen_shown, vist + 1);
    EXPECT_EQ(w.state().pos_x, slut_x);
    EXPECT_EQ(w.state().pos_y, slut_y);
    EXPECT_EQ(w.state().retning, 0.0);
    // The picture's step up from the centre is not on the screen; the recording is.
    EXPECT_EQ(w.form.skaerm().get_pixel(210, 180), raster::kWhite);
    EXPECT_EQ(w.form.skaerm().get_pixel(240, 170), raster::kBlack);

    // Undo while recording takes back the last recorded step and still shows the recording.
    w.form.Button1Click();
    EXPECT_EQ(w.state().optagelse.size(), 2u);
    EXPECT_EQ(w.state().billede.size(), 1u);
    EXPECT_EQ(w.state().pos_x, slut_x - 24);
    EXPECT_EQ(w.form.skaerm().get_pixel(246, 170), raster::kWhite);
    EXPECT_EQ(w.form.skaerm().get_pixel(210, 180), raster::kWhite);

    w.state().optager = false;
    w.state().pos_x = 50;
    w.state().pos_y = 60;
    w.state().retning = 45;
    w.form.PaintBox1Paint();
    EXPECT_EQ(w.state().pos_x, 50.0);
    EXPECT_EQ(w.state().pos_y, 60.0);
    EXPECT_EQ(w.state().retning, 45.0);
    EXPECT_EQ(w.form.skaerm().get_pixel(210, 180), raster::kBlack);
}

TEST(Fineness, RescalesAndRedrawsThePicture)
{
    ScriptedWindow w;
    w.start();
    w.form.SpeedButton1Click();
    const int vist = w.port.screen_shown;

    w.choose(Control::RadioGroup3, 1);

    EXPECT_EQ(w.state().afstand, 12);
    EXPECT_EQ(w.state().pos_y, 182.0);
    EXPECT_EQ(w.state().billede[0].y2, 182.0);
    EXPECT_EQ(w.port.screen_shown, vist + 1);
    // A dot of the fine lattice that the coarse one lacks, and the halved step.
    EXPECT_EQ(w.form.skaerm().get_pixel(222, 206), raster::kBlack);
    EXPECT_EQ(w.form.skaerm().get_pixel(210, 186), raster::kBlack);
    EXPECT_EQ(w.form.skaerm().get_pixel(210, 176), raster::kWhite);
}

TEST(Resize, TheScreenKeepsItsContentAndTheCentreStays)
{
    ScriptedWindow w;
    w.start();
    w.choose(Control::RadioGroup2, 1);
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    w.form.PaintBox1MouseUp(MouseButton::Right, 20, 20);
    const raster::Canvas foer = w.form.skaerm();

    w.form.skaerm_stoerrelse(300, 200);
    w.form.skaerm_stoerrelse(500, 450);

    const raster::Canvas& efter = w.form.skaerm();
    ASSERT_EQ(efter.width(), 500);
    ASSERT_EQ(efter.height(), 450);
    for (int y = 0; y < 450; ++y) {
        for (int x = 0; x < 500; ++x) {
            const raster::Colour forventet =
                x < 300 && y < 200 ? foer.get_pixel(x, y) : raster::kWhite;
            ASSERT_EQ(efter.get_pixel(x, y), forventet) << x << "," << y;
        }
    }
    EXPECT_EQ(w.state().midt_x, 210);
    EXPECT_EQ(w.state().midt_y, 194);
    EXPECT_EQ(w.form.bitmap().width(), 500);
    EXPECT_EQ(w.form.bitmap().height(), 450);

    // Grown past the activation's size, a paint shows the picture on all of the new area:
    // the frame at its edges and the fill that reached the old frame run out to them.
    w.form.PaintBox1Paint();
    State s = w.state();
    raster::Canvas forventet(500, 450, 0x123456);
    rebuild_plain(s, aktiv_liste(s), forventet, 500, 450, true);
    for (int y = 0; y < 450; ++y)
        for (int x = 0; x < 500; ++x)
            ASSERT_EQ(w.form.skaerm().get_pixel(x, y), forventet.get_pixel(x, y)) << x << "," << y;
    EXPECT_NE(w.form.skaerm().get_pixel(460, 420), raster::kWhite);

    // Smaller than at activation: a paint shows the top left part of the picture.
    w.form.skaerm_stoerrelse(100, 80);
    w.form.PaintBox1Paint();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(w.form.skaerm().get_pixel(x, y), w.form.bitmap().get_pixel(x, y));

    w.form.skaerm_stoerrelse(-5, -1);
    EXPECT_EQ(w.form.skaerm().width(), 0);
    EXPECT_EQ(w.form.skaerm().height(), 0);
}

// The lattice follows a grown area too, about the centre the activation chose, so the pupil
// can draw on in the new part.
TEST(Resize, TheLatticeReachesTheGrownPart)
{
    ScriptedWindow w;
    w.start();
    w.form.SpeedButton1Click();
    w.form.skaerm_stoerrelse(500, 450);
    w.form.PaintBox1Paint();
    EXPECT_EQ(w.state().midt_x, 210);
    EXPECT_EQ(w.state().midt_y, 194);
    for (int i = 9; i <= 12; ++i)  // beyond the activation's last column, 210 + 8 * 24
        EXPECT_EQ(w.form.skaerm().get_pixel(210 + i * 24, 194 + 10 * 24), raster::kBlack) << i;
    EXPECT_EQ(w.form.skaerm().get_pixel(210 + 9 * 24 + 12, 194), raster::kWhite);
    EXPECT_EQ(w.form.skaerm().get_pixel(499, 449), raster::kBlack);  // the frame's new corner
}

TEST(Messages, ProgramTextsReachThePortAsUtf8)
{
    ScriptedWindow w;
    w.start();
    w.form.meddel(w.state().tekster[33]);
    w.form.meddel("Fil type !");
    ASSERT_EQ(w.port.messages.size(), 2u);
    EXPECT_EQ(w.port.messages[0], "Båndoptagelsen kan ikke afspilles i den ønskede retning");
    EXPECT_EQ(w.port.messages[1], "Fil type !");
}

}  // namespace
}  // namespace trelvo
