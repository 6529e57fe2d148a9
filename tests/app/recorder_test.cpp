// The tape recorder's four buttons through the window's logic.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/tform1.h"
#include "raster/canvas.h"
#include "tests/support/describe.h"
#include "tests/support/scripted_window.h"

namespace trelvo {
namespace {

// Compares the raw bytes of two doubles, so it passes only when they are bit-for-bit identical;
// unlike ==, it tells 0.0 from -0.0, and it catches any last-bit drift that a recomputed position
// would show.
bool samme_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Recorder, EnabledControlsOfTheTwoStates)
{
    // These are the controls that starting a recording must disable and stopping must enable
    // again; the assertion at 317 also requires that no other control is reported.
    const Control laast[] = {Control::RadioGroup3,   Control::Gem1,         Control::Gemoptagelse1,
                             Control::Hentbillede1,  Control::Gembillede1,  Control::Udskrivbillede1,
                             Control::Model1,        Control::Button2,      Control::SpeedButton5,
                             Control::Seetegningenblivetil1};
    ScriptedWindow w;
    w.start();
    // Switching on, off, on, off checks both directions twice, so each switch must report the
    // whole table again, not only the first time.
    for (bool optager : {true, false, true, false}) {
        SCOPED_TRACE(optager ? "recording" : "idle");
        // Only the reports from this one click are counted, so the size check at 317 sees exactly
        // what that click touched.
        w.port.enabled.clear();
        if (optager) w.form.SpeedButton7Click();
        else w.form.SpeedButton8Click();
        EXPECT_EQ(w.state().optager, optager);
        // Exactly the table's controls change; moves, undo, colours, copy, exit, help stay.
        ASSERT_EQ(w.port.enabled.size(), std::size(laast));
        for (Control c : laast) EXPECT_EQ(w.port.enabled.at(c), !optager) << static_cast<int>(c);
    }
    // Start while recording and stop while idle touch nothing.
    w.port.enabled.clear();
    w.form.SpeedButton8Click();
    w.form.SpeedButton7Click();
    // Clearing here means only the repeated start at 326 is measured; 322 and 323 just bring the
    // window into the recording state first.
    w.port.enabled.clear();
    const std::string foer = describe(w.state());
    w.form.SpeedButton7Click();
    EXPECT_TRUE(w.port.enabled.empty());
    EXPECT_EQ(describe(w.state()), foer);
}

TEST(Recorder, StopGivesTheTurtleBackBitForBit)
{
    ScriptedWindow w;
    w.start();
    w.form.SpeedButton1Click();
    w.form.SpeedButton4Click();
    // Values no lattice step gives, so nothing can be recomputed to look the same.
    w.state().pos_x = 123.456789012345;
    w.state().pos_y = 98.7654321098765;
    w.state().retning = 29.999999999999996;
    const State foer = w.state();

    // Starting moves the turtle to the centre, heading -90, whatever it stood at before.
    w.form.SpeedButton7Click();
    EXPECT_EQ(w.state().pos_x, w.state().midt_x);
    EXPECT_EQ(w.state().retning, -90.0);
    // The forty clicks are fourteen turns (k = 0, 3, …, 39) and twenty-six steps, each one entry
    // in the recording; the undo at 350 removes one, which leaves the 39 checked at 357.
    for (int k = 0; k < 40; ++k) {
        if (k % 3 == 0) w.form.SpeedButton4Click();
        else w.form.SpeedButton1Click();
    }
    w.form.Button1Click();
    w.form.SpeedButton8Click();

    EXPECT_TRUE(samme_bits(w.state().pos_x, foer.pos_x));
    EXPECT_TRUE(samme_bits(w.state().pos_y, foer.pos_y));
    EXPECT_TRUE(samme_bits(w.state().retning, foer.retning));
    // The picture list is untouched by anything done while recording.
    EXPECT_EQ(w.state().billede, foer.billede);
    EXPECT_EQ(w.state().optagelse.size(), 39u);
    // After stopping, the screen must be exactly a plain rebuild of the picture, with no trace of
    // the recording.
    EXPECT_EQ(pixel_difference(plain_screen(w.form), w.form.skaerm()), "");
}

TEST(Recorder, StartingAgainGoesOnFromTheEndOfTheRecording)
{
    ScriptedWindow w;
    w.start();
    // This step stays in the picture list; its mark at (210, 206) tells the picture from the
    // recording on screen.
    w.form.SpeedButton2Click();  // a picture the recording must not show
    w.form.SpeedButton7Click();
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    w.form.SpeedButton1Click();
    const double x = w.state().pos_x, y = w.state().pos_y, r = w.state().retning;
    w.form.SpeedButton8Click();
    EXPECT_EQ(w.form.skaerm().get_pixel(210, 206), raster::kBlack);  // the picture is back

    // Starting again puts the turtle where the recording ended, not at the centre, and the screen
    // shows only the recording, with the picture's mark gone.
    w.form.SpeedButton7Click();
    EXPECT_EQ(w.state().pos_x, x);
    EXPECT_EQ(w.state().pos_y, y);
    EXPECT_EQ(w.state().retning, r);
    EXPECT_EQ(w.form.skaerm().get_pixel(246, 194), raster::kBlack);
    EXPECT_EQ(w.form.skaerm().get_pixel(210, 206), raster::kWhite);
    EXPECT_EQ(pixel_difference(plain_screen(w.form), w.form.skaerm()), "");
    w.form.SpeedButton1Click();
    // The new step joins the three already recorded, while the picture keeps its one step.
    EXPECT_EQ(w.state().optagelse.size(), 4u);
    EXPECT_EQ(w.state().billede.size(), 1u);
}

TEST(Recorder, DeleteStartsOverWhileRecordingAndShowsNothingNewWhileIdle)
{
    ScriptedWindow w;
    w.start();
    w.form.SpeedButton7Click();
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    // Deleting while recording empties the recording and also returns the turtle to the centre,
    // heading -90, with a plain screen.
    w.form.SpeedButton6Click();
    EXPECT_TRUE(w.state().optager);
    EXPECT_TRUE(w.state().optagelse.empty());
    EXPECT_EQ(w.state().pos_x, w.state().midt_x);
    EXPECT_EQ(w.state().pos_y, w.state().midt_y);
    EXPECT_EQ(w.state().retning, -90.0);
    EXPECT_EQ(pixel_difference(plain_screen(w.form), w.form.skaerm()), "");
    // Recording goes on after a delete, starting from an empty recording.
    w.form.SpeedButton1Click();
    EXPECT_EQ(w.state().optagelse.size(), 1u);
    w.form.SpeedButton8Click();

    w.form.SpeedButton4Click();
    const raster::Canvas foer = w.form.skaerm();
    const Liste billede = w.state().billede;
    // While idle, delete only empties the recording; picture and screen stay as they were.
    w.form.SpeedButton6Click();
    EXPECT_TRUE(w.state().optagelse.empty());
    EXPECT_EQ(pixel_difference(foer, w.form.skaerm()), "");
    w.form.SpeedButton5Click();  // nothing to play: the cursor goes and comes back
    EXPECT_EQ(pixel_difference(foer, w.form.skaerm()), "");
    EXPECT_EQ(w.state().billede, billede);
}

TEST(Recorder, FortyFiveDegreeLatticePlaysOnlyAtQuarterTurns)
{
    struct Case {
        int hoejre_drej;  // from heading -90, 45° each
        bool spilles;
    };
    const Case cases[] = {{0, true}, {2, true}, {4, true}, {6, true}, {1, false}, {3, false}, {7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoejre_drej);
        ScriptedWindow w;
        w.start();
        // Model 2 is set directly on the state so that no lattice-change dialog is involved.
        w.state().model = 2;
        w.form.SpeedButton7Click();
        w.form.SpeedButton1Click();
        w.form.SpeedButton4Click();
        w.form.SpeedButton1Click();
        w.form.SpeedButton8Click();
        // Each right turn here is 45°, so only the even counts leave the turtle on a quarter turn
        // from the heading the recording started with.
        for (int k = 0; k < c.hoejre_drej; ++k) w.form.SpeedButton4Click();
        const std::string foer = describe(w.state());
        const raster::Canvas skaerm = w.form.skaerm();

        w.form.SpeedButton5Click();

        if (c.spilles) {
            EXPECT_TRUE(w.port.messages.empty());
            // A play adds the turns made while idle, the three recorded actions, and two more
            // entries; the same two extra entries appear at 467.
            EXPECT_EQ(w.state().billede.size(), c.hoejre_drej + 3u + 2u);
        } else {
            ASSERT_EQ(w.port.messages.size(), 1u);
            EXPECT_EQ(w.port.messages[0], "Båndoptagelsen kan ikke afspilles i den ønskede retning");
            // A refused play leaves state and screen exactly as before and shows only the message.
            EXPECT_EQ(describe(w.state()), foer);
            EXPECT_EQ(pixel_difference(skaerm, w.form.skaerm()), "");
        }
    }
}

TEST(Recorder, OneUndoTakesAPlayedBlockAway)
{
    ScriptedWindow w;
    w.start();
    w.form.SpeedButton7Click();
    w.form.SpeedButton1Click();
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    w.port.vaelg(Control::ColorGrid2, 8);
    // The fill becomes a fourth recorded action, next to the two steps and the turn.
    w.form.PaintBox1MouseUp(MouseButton::Right, 222, 182);  // a fill beside the steps
    w.form.SpeedButton8Click();
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    const State foer = w.state();
    const raster::Canvas skaerm = w.form.skaerm();

    w.form.SpeedButton5Click();
    // The four recorded actions come in along with two further entries, as at 440.
    ASSERT_EQ(w.state().billede.size(), foer.billede.size() + 4u + 2u);
    // The live picture is what a rebuild of the list gives.
    EXPECT_EQ(pixel_difference(plain_screen(w.form), w.form.skaerm()), "");
    EXPECT_NE(pixel_difference(skaerm, w.form.skaerm()), "");

    // A single undo removes the whole played block, restoring list, turtle and screen as they were
    // before the play.
    w.form.Button1Click();
    EXPECT_EQ(w.state().billede, foer.billede);
    EXPECT_EQ(w.state().pos_x, foer.pos_x);
    EXPECT_EQ(w.state().pos_y, foer.pos_y);
    EXPECT_EQ(w.state().retning, foer.retning);
    EXPECT_EQ(pixel_difference(skaerm, w.form.skaerm()), "");
}

}  // namespace
}  // namespace trelvo
