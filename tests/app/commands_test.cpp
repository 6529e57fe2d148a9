// Exit, clear, the lattice commands, line width and the colours.

#include <gtest/gtest.h>

#include <string>

#include "app/tform1.h"
#include "render/clicks.h"
#include "tests/support/describe.h"
#include "tests/support/scripted_window.h"
#include "turtle/handling.h"

namespace trelvo {
namespace {

// A started window with a picture and a recording: steps in two colours, a turn, a fill
// and a jump, and two recorded actions.
void tegn_lidt(ScriptedWindow& w)
{
    w.start();
    w.form.SpeedButton1Click();
    w.form.SpeedButton4Click();
    w.choose(Control::ColorGrid1, 9);
    w.choose(Control::RadioGroup2, 1);
    w.form.SpeedButton1Click();
    w.form.SpeedButton1Click();
    w.choose(Control::ColorGrid2, 12);
    w.form.PaintBox1MouseUp(MouseButton::Right, 100, 100);
    w.form.PaintBox1MouseUp(MouseButton::Left, 300, 300);
    opdat(w.state().optagelse, trin, 0, true, 210, 194, 210, 170, -90, -90, 1);
    opdat(w.state().optagelse, drej, 0, true, 210, 170, 210, 170, -90, 0, 1);
}

// One row per command that asks before acting, with the command as a member-function pointer so a
// single loop can call each of them the same way.
struct Question {
    const char* name;
    void (TForm1::*command)();
    std::string question;
};

// The three lattice commands share one question text, so a change to that text must be made in all
// three rows.
const Question kQuestions[] = {
    {"Afslut", &TForm1::Afslut1Click, "Ønsker du at afslutte programmet Trelvo?"},
    {"Rens", &TForm1::Button2Click, "Ønsker du at slette billedet?"},
    {"Kvadrat90", &TForm1::Kvadratgitter90grader1Click,
     "Ønsker du at skifte gitter? (eventuel billede og optagelse vil blive slettet)"},
    {"Kvadrat45", &TForm1::Kvadratgitter45grader1Click,
     "Ønsker du at skifte gitter? (eventuel billede og optagelse vil blive slettet)"},
    {"Isometrisk", &TForm1::Isometriskgitter1Click,
     "Ønsker du at skifte gitter? (eventuel billede og optagelse vil blive slettet)"},
};

// Before each command, the window holds a picture and a recording. The scripted port then answers
// the question with No, so any change to the state, the screen or the bitmap shows up as a
// difference.
TEST(Questions, AnythingButYesChangesNothing)
{
    for (const Question& q : kQuestions) {
        SCOPED_TRACE(q.name);
        // Each row gets its own window, so whatever one command does cannot carry over into the
        // next row.
        ScriptedWindow w;
        tegn_lidt(w);
        const std::string tilstand = describe(w.state());
        const raster::Canvas skaerm = w.form.skaerm();
        const raster::Canvas bitmap = w.form.bitmap();
        // One scripted No is queued. A second question would find no answer left, and the size
        // check below would catch it.
        w.port.answers = {false};

        (w.form.*q.command)();

        ASSERT_EQ(w.port.questions.size(), 1u);
        EXPECT_EQ(w.port.questions[0], q.question);
        EXPECT_EQ(describe(w.state()), tilstand);
        // pixel_difference gives an empty string when the two canvases match. The screen and the
        // off-screen bitmap are both compared, because a command could change either one alone.
        EXPECT_EQ(pixel_difference(skaerm, w.form.skaerm()), "");
        EXPECT_EQ(pixel_difference(bitmap, w.form.bitmap()), "");
        EXPECT_EQ(w.port.closed, 0);
    }
}

TEST(Questions, ExitOnYesClosesTheWindow)
{
    ScriptedWindow w;
    w.start();
    w.port.answers = {true};
    w.form.Afslut1Click();
    // closed counts the window closes the port was asked for. One Yes to the exit question makes
    // exactly one.
    EXPECT_EQ(w.port.closed, 1);
}

TEST(LatticeCommands, YesClearsBothListsAndCentresTheTurtleEvenForTheSameModel)
{
    // fra is the model set before drawing and til is the model the command should leave. The rows
    // 1 -> 1, 2 -> 2 and 3 -> 3 check that Yes clears the lists even when the lattice does not
    // change.
    struct Case {
        void (TForm1::*command)();
        int fra, til;
    };
    const Case cases[] = {
        {&TForm1::Kvadratgitter90grader1Click, 1, 1}, {&TForm1::Kvadratgitter45grader1Click, 1, 2},
        {&TForm1::Isometriskgitter1Click, 1, 3},      {&TForm1::Isometriskgitter1Click, 3, 3},
        {&TForm1::Kvadratgitter90grader1Click, 3, 1}, {&TForm1::Kvadratgitter45grader1Click, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fra) + " -> " + std::to_string(c.til));
        ScriptedWindow w;
        // The model is set before tegn_lidt starts the window, so the picture is drawn on that
        // lattice.
        w.state().model = c.fra;
        tegn_lidt(w);
        // Index 1 of RadioGroup3 picks the fine spacing of 12 that is checked below. Index 1 of
        // RadioGroup1 lifts the pen.
        w.choose(Control::RadioGroup3, 1);
        w.choose(Control::RadioGroup1, 1);
        const State foer = w.state();
        // screen_shown counts how many times the port was asked to show the screen. The command
        // should add exactly one.
        const int vist = w.port.screen_shown;
        w.port.answers = {true};

        (w.form.*c.command)();

        EXPECT_EQ(w.port.screen_shown, vist + 1);
        const State& s = w.state();
        EXPECT_EQ(s.model, c.til);
        EXPECT_TRUE(s.billede.empty());
        EXPECT_TRUE(s.optagelse.empty());
        // The centre of the scripted window is (210, 194), and -90 is the heading a fresh turtle
        // has.
        EXPECT_EQ(s.pos_x, 210.0);
        EXPECT_EQ(s.pos_y, 194.0);
        EXPECT_EQ(s.retning, -90.0);
        // Fineness, pen and colours stay as the pupil chose them.
        EXPECT_EQ(s.afstand, 12);
        EXPECT_EQ(s.kravl, foer.kravl);
        EXPECT_EQ(s.stregfarve, foer.stregfarve);
        EXPECT_EQ(s.fyldfarve, foer.fyldfarve);
        // The width of 3 comes from index 1 of RadioGroup2 in tegn_lidt and survives the change of
        // lattice.
        EXPECT_EQ(s.stregbredde, 3);

        // The screen is the empty lattice of the new model with the cursor at the centre:
        // exactly what a rebuild of the now empty list shows.
        const raster::Canvas skaerm = w.form.skaerm();
        // PaintBox1Paint rebuilds the screen from the lists. If the rebuild matches, the command
        // left exactly the empty lattice behind.
        w.form.PaintBox1Paint();
        EXPECT_EQ(pixel_difference(w.form.skaerm(), skaerm), "");
    }
}

TEST(Rens, EmptiesOnlyThePictureList)
{
    ScriptedWindow w;
    tegn_lidt(w);
    const State foer = w.state();
    const int vist = w.port.screen_shown;
    w.port.answers = {true};

    w.form.Button2Click();

    EXPECT_EQ(w.port.screen_shown, vist + 1);
    const State& s = w.state();
    EXPECT_TRUE(s.billede.empty());
    // The recording made in tegn_lidt must come through the clear unchanged. Only the picture list
    // and the turtle's place are reset.
    EXPECT_EQ(describe(s.optagelse), describe(foer.optagelse));
    EXPECT_EQ(s.pos_x, 210.0);
    EXPECT_EQ(s.pos_y, 194.0);
    EXPECT_EQ(s.retning, -90.0);
    EXPECT_EQ(s.model, foer.model);
    EXPECT_EQ(s.stregfarve, foer.stregfarve);
    EXPECT_EQ(s.stregbredde, foer.stregbredde);

    const raster::Canvas skaerm = w.form.skaerm();
    w.form.PaintBox1Paint();
    EXPECT_EQ(pixel_difference(w.form.skaerm(), skaerm), "");
}

TEST(Pickers, ColoursComeFromTheTableThroughTheGrids)
{
    struct Case {
        int celle;
        raster::Colour farve;
    };
    // Each cell is paired with the table entry the grid should give. The first two rows cover the
    // red of cell 9 and the blue of cell 12, and cells 0 and 15 are the ends of the 16-entry
    // table.
    for (Case c : {Case{12, 0xFF0000}, Case{9, 0x0000FF}, Case{7, 0x808080}, Case{8, 0xC0C0C0},
                   Case{0, 0x000000}, Case{15, 0xFFFFFF}}) {
        ScriptedWindow w;
        w.start();
        w.choose(Control::ColorGrid1, c.celle);
        EXPECT_EQ(w.state().stregfarve, c.farve) << c.celle;
        // Choosing a line colour must not touch the fill colour, which is still 0 after start.
        EXPECT_EQ(w.state().fyldfarve, 0u);
        w.choose(Control::ColorGrid2, c.celle);
        EXPECT_EQ(w.state().fyldfarve, c.farve) << c.celle;
    }

    // A grid that reports no cell, or one past the table, leaves the colour alone.
    ScriptedWindow w;
    w.start();
    w.choose(Control::ColorGrid1, 9);
    w.choose(Control::ColorGrid2, 12);
    // The cells -1, 16 and 1000 fall outside 0..15, so each is ignored. The colours chosen just
    // before must stay.
    for (int celle : {-1, 16, 1000}) {
        w.choose(Control::ColorGrid1, celle);
        w.choose(Control::ColorGrid2, celle);
    }
    EXPECT_EQ(w.state().stregfarve, 0x0000FFu);
    EXPECT_EQ(w.state().fyldfarve, 0xFF0000u);
}

TEST(Pickers, LineWidthAndColourReachTheNextStep)
{
    ScriptedWindow w;
    w.start();
    // RadioGroup2 maps index 0 to width 1 and index 1 to width 3. Other indices, such as -1 and 2
    // below, leave the width as it was.
    w.choose(Control::RadioGroup2, 1);
    EXPECT_EQ(w.state().stregbredde, 3);
    w.choose(Control::RadioGroup2, -1);
    EXPECT_EQ(w.state().stregbredde, 3);
    w.choose(Control::ColorGrid1, 9);
    w.form.SpeedButton1Click();

    // The step stores the colour and width that were in force when it was made.
    ASSERT_EQ(w.state().billede.size(), 1u);
    EXPECT_EQ(w.state().billede[0].farve, 0x0000FFu);
    EXPECT_EQ(w.state().billede[0].bredde, 3);
    // A thick red line, one pixel either side of its path, drawn on the screen at once.
    for (int x : {209, 210, 211}) EXPECT_EQ(w.form.skaerm().get_pixel(x, 178), 0x0000FFu) << x;

    w.choose(Control::RadioGroup2, 0);
    EXPECT_EQ(w.state().stregbredde, 1);
    w.choose(Control::RadioGroup2, 2);
    EXPECT_EQ(w.state().stregbredde, 1);
}

}  // namespace
}  // namespace trelvo
