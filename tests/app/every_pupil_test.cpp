// What a pupil who cannot see the screen or use a mouse relies on: the drawing area in words,
// the colour names, the menus' letters and the keyboard's fill pointer.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/beskrivelse.h"
#include "app/egne_tekster.h"
#include "app/farvetabel.h"
#include "app/genvejstaster.h"
#include "tests/support/scripted_window.h"
#include "turtle/keys.h"

namespace trelvo {
namespace {

// Putting "engelsk" in text 31 switches the window's own texts to English. Later tests use this to
// check both languages.
void engelske_tekster(State& s) { s.tekster[31] = "engelsk"; }

TEST(Description, TellsPlaceHeadingPenColourAndCountInBothLanguages)
{
    ScriptedWindow w;
    w.start();
    EXPECT_EQ(w.form.beskrivelse(),
              "Skildpadden står på startpunktet, retning 0 grader (op), pennen nede, stregfarve sort, "
              "0 handlinger i billedet.");
    engelske_tekster(w.state());
    EXPECT_EQ(w.form.beskrivelse(),
              "The turtle is on the start point, heading 0 degrees (up), pen down, line colour black, "
              "0 actions in the picture.");
}

TEST(Description, FollowsEveryKindOfAction)
{
    struct Case {
        const char* hvad;
        // valg lists the control choices made before any key is sent, as (control, index) pairs.
        std::vector<std::pair<Control, int>> valg;  // choices before the keys
        std::vector<unsigned> taster;
        bool engelsk;
        const char* forventet;
    };
    // In "turn, two steps, back", the left turn gives 270 degrees, the two steps go two to the
    // left and the down arrow comes back one, which leaves the turtle 1 step left. In "pen up and
    // red", the down arrow steps backwards while heading up, so the turtle ends 1 step down.
    const Case cases[] = {
        {"one step", {}, {VK_UP}, false,
         "Skildpadden står 1 trin op fra start, retning 0 grader (op), pennen nede, stregfarve sort, "
         "1 handling i billedet."},
        {"a right turn", {}, {VK_RIGHT}, true,
         "The turtle is on the start point, heading 90 degrees (right), pen down, line colour black, "
         "1 action in the picture."},
        {"turn, two steps, back", {}, {VK_LEFT, VK_UP, VK_UP, VK_DOWN}, false,
         "Skildpadden står 1 trin til venstre fra start, retning 270 grader (mod venstre), pennen nede, "
         "stregfarve sort, 4 handlinger i billedet."},
        {"pen up and red", {{Control::RadioGroup1, 1}, {Control::ColorGrid1, 9}}, {VK_DOWN}, true,
         "The turtle is 1 step down from the start, heading 0 degrees (up), pen up, line colour red, "
         "1 action in the picture."},
        {"fine lattice counts its own steps",
         {{Control::RadioGroup3, 1}}, {VK_UP, VK_UP}, false,
         "Skildpadden står 2 trin op fra start, retning 0 grader (op), pennen nede, stregfarve sort, "
         "2 handlinger i billedet."},
    };
    // Each case starts a fresh window, so positions and counts begin at the start point with no
    // actions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        ScriptedWindow w;
        w.start();
        if (c.engelsk) engelske_tekster(w.state());
        for (auto [control, i] : c.valg) w.choose(control, i);
        // AppMessage returns true when the arrow key was handled as a turtle command. ASSERT stops
        // the case at once if a key is refused.
        for (unsigned t : c.taster) ASSERT_TRUE(w.form.AppMessage(WM_KEYDOWN, t));
        EXPECT_EQ(w.form.beskrivelse(), c.forventet);
    }
}

TEST(Description, DiagonalAndIsometricPlacesAndARecording)
{
    ScriptedWindow w;
    w.start();
    // The model is set in the state and skift_model is also called, so the window and the state
    // agree on lattice 2.
    w.state().model = 2;
    w.form.skift_model(2);
    w.form.AppMessage(WM_KEYDOWN, VK_RIGHT);  // 45 degrees on this lattice
    w.form.AppMessage(WM_KEYDOWN, VK_UP);
    // On the 45-degree lattice, one step at 45 degrees moves one unit right and one unit up.
    EXPECT_NE(w.form.beskrivelse().find("1 trin til højre og 1 trin op fra start, retning 45 grader (op mod højre)"),
              std::string::npos)
        << w.form.beskrivelse();

    w.state().model = 3;
    w.form.skift_model(3);
    engelske_tekster(w.state());
    w.form.AppMessage(WM_KEYDOWN, VK_RIGHT);  // 60 degrees
    w.form.AppMessage(WM_KEYDOWN, VK_UP);
    // On the isometric lattice, one step at 60 degrees from up moves sin 60 ≈ 0.87 right and cos
    // 60 = 0.5 up, with two decimals and a point in the English text.
    EXPECT_NE(w.form.beskrivelse().find("0.87 steps right and 0.5 steps up from the start, heading 60 degrees,"),
              std::string::npos)
        << w.form.beskrivelse();

    // Only the step made after SpeedButton7Click reaches the recording, so the picture counts 2
    // actions while the recording counts 1.
    w.form.SpeedButton7Click();
    w.form.AppMessage(WM_KEYDOWN, VK_UP);
    EXPECT_NE(w.form.beskrivelse().find("2 actions in the picture. Recording: 1 action in the recording."),
              std::string::npos)
        << w.form.beskrivelse();
}

TEST(ColourNames, SixteenDistinctNamesInEachLanguage)
{
    for (bool en : {false, true}) {
        std::set<std::string> navne;
        // Each language must give all 16 table colours their own name, and none of the names may
        // be empty.
        for (raster::Colour f : farvetabel) navne.insert(farvenavn(f, en));
        EXPECT_EQ(navne.size(), 16u);
        EXPECT_EQ(navne.count(""), 0u);
    }
    EXPECT_EQ(farvenavn(farvetabel[9], false), "rød");
    EXPECT_EQ(farvenavn(farvetabel[12], true), "blue");
    // A colour outside the table is named by its parts, with red taken from the lowest byte:
    // 0x123456 gives red 0x56 = 86, green 0x34 = 52 and blue 0x12 = 18.
    EXPECT_EQ(farvenavn(0x123456, true), "red 86, green 52, blue 18");
}

TEST(OwnTexts, FileTypesFollowTheInterfaceLanguage)
{
    for (bool en : {false, true}) {
        ScriptedWindow w;
        w.start();
        if (en) engelske_tekster(w.state());
        // With no file answer queued, both dialogs are cancelled, but the port still records how
        // each one was set up. The open dialog lists both kinds, while the save dialog lists one
        // entry per kind and model.
        w.form.Hentbillede1Click();
        w.form.Gembillede1Click();
        ASSERT_EQ(w.port.file_dialogs.size(), 2u);
        EXPECT_EQ(w.port.file_dialogs[0].valg.filter,
                  en ? "Picture |*.tb*|Recording|*.op*" : "Billede |*.tb*|Optagelse|*.op*");
        EXPECT_EQ(w.port.file_dialogs[1].valg.filter,
                  en ? "Picture model1|*.tb1|Picture model2|*.tb2|Picture model3|*.tb3|"
                       "Rec. model1|*.op1|Rec. model2|*.op2|Rec. model3|*.op3"
                     : "Billede model1|*.tb1|Billede model2|*.tb2|Billede model3|*.tb3|"
                       "Opt. model1|*.op1|Opt. model2|*.op2|Opt. model3|*.op3");
    }
}

TEST(Mnemonics, NoTwoInOneMenuClashAndMarksGivenAreKept)
{
    struct Case {
        std::vector<std::string> ind, ud;
    };
    const Case cases[] = {
        // The Danish menu bar: G is taken by "Gitter" only after "Filer" and "Rediger".
        {{"Filer", "Rediger", "Gitter", "Hjælp"}, {"&Filer", "&Rediger", "&Gitter", "&Hjælp"}},
        // Word starts before inner letters, and no letter twice.
        {{"Gem billede...", "Gem optagelse...", "Hent billede..."},
         {"&Gem billede...", "Gem &optagelse...", "&Hent billede..."}},
        // A mark of the file's own is kept, and its letter is not given again.
        {{"Kvadratgitter", "&Isometrisk", "Kopier"}, {"&Kvadratgitter", "&Isometrisk", "K&opier"}},
        // Danish letters count, "&&" is a plain ampersand, and a caption with no free letter
        // or no letter at all stays as it was.
        {{"Ø", "ø", "R&&D", ""}, {"&Ø", "ø", "&R&&D", ""}},
    };
    // med_genvejstaster works on one menu's captions at a time and returns them in the same order.
    for (const Case& c : cases) EXPECT_EQ(med_genvejstaster(c.ind), c.ud);
}

TEST(FillPointer, EnterShowsArrowsMoveHalfAStepEnterFillsEscapeLeaves)
{
    ScriptedWindow w;
    w.start();
    // A closed 1 x 1 square to the upper right of the start point.
    for (unsigned t : {VK_UP, VK_RIGHT, VK_UP, VK_RIGHT, VK_UP, VK_RIGHT, VK_UP, VK_RIGHT})
        w.form.AppMessage(WM_KEYDOWN, t);
    w.choose(Control::ColorGrid2, 9);
    const State& s = w.state();
    // midt_x and midt_y give the start point in pixels, which is where the pointer first appears.
    const int x0 = s.midt_x, y0 = s.midt_y;

    EXPECT_FALSE(w.form.PaintBox1Pil(VK_UP)) << "without the pointer the arrows are the turtle's";
    w.form.PaintBox1Enter();
    ASSERT_TRUE(w.form.fyldmarkoer());
    EXPECT_EQ(w.form.fyldmarkoer()->x, x0);
    EXPECT_EQ(w.form.fyldmarkoer()->y, y0);
    const auto foer = s.billede.size();
    // Each arrow moves the pointer half a spacing, so afstand 24 gives 12 pixels. Up lowers y and
    // right raises x.
    EXPECT_TRUE(w.form.PaintBox1Pil(VK_UP));
    EXPECT_TRUE(w.form.PaintBox1Pil(VK_RIGHT));
    EXPECT_EQ(w.form.fyldmarkoer()->x, x0 + s.afstand / 2);
    EXPECT_EQ(w.form.fyldmarkoer()->y, y0 - s.afstand / 2);
    EXPECT_EQ(s.billede.size(), foer) << "moving the pointer is no action";
    // The Danish description writes 0,5 with a decimal comma and names the fill colour chosen in
    // ColorGrid2.
    EXPECT_NE(w.form.beskrivelse().find("Fyldmarkøren står 0,5 trin til højre og 0,5 trin op fra start; "
                                        "Enter fylder med rød"),
              std::string::npos)
        << w.form.beskrivelse();

    // The second Enter fills at the pointer. The new fill action stores the pointer's place as x1
    // and y1.
    w.form.PaintBox1Enter();
    ASSERT_EQ(s.billede.size(), foer + 1);
    EXPECT_EQ(s.billede.back().art, fyld);
    EXPECT_EQ(s.billede.back().x1, x0 + s.afstand / 2);
    EXPECT_EQ(s.billede.back().y1, y0 - s.afstand / 2);
    // (x0 + 5, y0 - 5) lies inside the square drawn above. (x0 - 5, y0 - 5) lies just to its left
    // and must stay white.
    EXPECT_EQ(w.form.skaerm().get_pixel(x0 + 5, y0 - 5), farvetabel[9]);
    EXPECT_EQ(w.form.skaerm().get_pixel(x0 - 5, y0 - 5), 0xFFFFFFu) << "the fill stayed in its cell";
    // plain_screen rebuilds a screen from the lists alone. Matching it shows that no drawn pointer
    // was left on the canvas.
    EXPECT_EQ(w.form.skaerm().pixels(), plain_screen(w.form).pixels())
        << "the fill is the same as a rebuild, so the pointer left no pixel behind";

    // Escape hides the pointer and takes its sentence out of the description. After that, the
    // arrows steer the turtle again and PaintBox1Pil returns false.
    w.form.PaintBox1Escape();
    EXPECT_FALSE(w.form.fyldmarkoer());
    EXPECT_EQ(w.form.beskrivelse().find("Fyldmarkøren"), std::string::npos);
    EXPECT_FALSE(w.form.PaintBox1Pil(VK_UP));
}

TEST(FillPointer, StaysOnTheDrawingArea)
{
    ScriptedWindow w;
    // The drawing area is 40 by 30 pixels. Ten moves of half a spacing left and down go far past
    // its edges, and the pointer must stop at x = 0 and y = 29, the last row.
    w.start(40, 30);
    w.form.PaintBox1Enter();
    for (int i = 0; i < 10; ++i) {
        w.form.PaintBox1Pil(VK_LEFT);
        w.form.PaintBox1Pil(VK_DOWN);
    }
    ASSERT_TRUE(w.form.fyldmarkoer());
    EXPECT_EQ(w.form.fyldmarkoer()->x, 0);
    EXPECT_EQ(w.form.fyldmarkoer()->y, 29);
}

}  // namespace
}  // namespace trelvo
