// The whole picture in words (Ctrl+I): figures made on each lattice are named from the
// lattice points, with their sides in steps, and every fill says which figure holds it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/billedbeskrivelse.h"
#include "render/clicks.h"
#include "tests/support/scripted_window.h"
#include "turtle/keys.h"

namespace trelvo {
namespace {

// Drives a scripted window through key and command sequences and checks the picture description in
// Danish and English on the three lattices, then calls the path and figure-naming helpers
// directly. The Tast enum puts arrow keys and window commands in one type, so a single vector can
// script a whole figure, and tryk turns each entry into a button click, a mouse release, a control
// choice or a key message. Each case starts a fresh window, sets language and lattice first and
// only then presses its keys, so nothing from an earlier case reaches the description.
constexpr int kRoed = 9, kGul = 11, kBlaa = 12;

// One key of a figure: an arrow, or a command of the window.
enum Tast : unsigned {
    // The arrow entries are the virtual-key codes themselves, so the default branch of tryk can
    // send them unchanged as key-down messages.
    Op = VK_UP, Ned = VK_DOWN, V = VK_LEFT, H = VK_RIGHT,
    // The commands are numbered upward from 1000, one apart, and never reach AppMessage; tryk
    // handles each in its own case.
    Optag = 1000, Stop, Spil, Fyld, FyldUde, Roed, Gul, Blaa, Flyv, Kravl,
};

void tryk(ScriptedWindow& w, Tast t)
{
    // The state is read at the moment of the press, so a fill aims at the current centre and step
    // size, after any change of fineness.
    const State& s = w.state();
    // With the default centre 210,194 and a step of 24, Fyld releases the right button at 222,188
    // (24 / 2 = 12 right, 24 / 4 = 6 up).
    switch (t) {
    case Optag: w.form.SpeedButton7Click(); break;
    case Stop: w.form.SpeedButton8Click(); break;
    case Spil: w.form.SpeedButton5Click(); break;
    // Half a step right of the start point and a quarter up: inside each figure below.
    case Fyld: w.form.PaintBox1MouseUp(MouseButton::Right, s.midt_x + s.afstand / 2, s.midt_y - s.afstand / 4); break;
    // The point 3,3 lies near the top left corner, away from every figure drawn around the centre,
    // so the fill is outside them all.
    case FyldUde: w.form.PaintBox1MouseUp(MouseButton::Right, 3, 3); break;
    case Roed: w.choose(Control::ColorGrid1, kRoed); break;
    case Gul: w.choose(Control::ColorGrid2, kGul); break;
    case Blaa: w.choose(Control::ColorGrid1, kBlaa); break;
    case Flyv: w.choose(Control::RadioGroup1, 1); break;
    case Kravl: w.choose(Control::RadioGroup1, 0); break;
    // An ASSERT in a void helper returns only from tryk, so a key the window refuses fails the
    // test while the caller's loop goes on with the next key.
    default: ASSERT_TRUE(w.form.AppMessage(WM_KEYDOWN, t)); break;
    }
}

TEST(PictureDescription, NamesTheFiguresOfEveryLatticeInBothLanguages)
{
    struct Case {
        const char* hvad;
        int model;
        bool engelsk;
        std::vector<Tast> taster;
        const char* forventet;
    };
    const Case cases[] = {
        {"square with a fill", 1, true,
         {Roed, Gul, Op, Op, H, Op, Op, H, Op, Op, H, Op, Op, Fyld},
         "The picture has 1 path and 1 fill. Path 1: a red path of 8 steps: up 2, right 2, down 2, left 2; "
         "it closes: a square with sides of 2 steps. Fill 1: yellow, inside path 1. "
         "The turtle is on the start point, heading 270 degrees (left)."},
        {"rectangle begun mid-side, fill outside", 1, false,
         {Op, H, Op, Op, Op, H, Op, Op, H, Op, Op, Op, H, Op, FyldUde},
         "Billedet har 1 sti og 1 udfyldning. Sti 1: en sort sti på 10 trin: op 1, højre 3, ned 2, "
         "venstre 3, op 1; den er lukket: et rektangel på 3 gange 2 trin. Udfyldning 1: sort, uden for alle "
         "figurer. Skildpadden står på startpunktet, retning 0 grader (op)."},
        {"45-degree diamond", 2, true,
         {H, Op, Op, H, H, Op, Op, H, H, Op, Op, H, H, Op, Op, Fyld},
         "The picture has 1 path and 1 fill. Path 1: a black path of 8 steps: up and right 2, down and "
         "right 2, down and left 2, up and left 2; it closes: a square with sides of 2 steps. Fill 1: black, "
         "inside path 1. The turtle is on the start point, heading 315 degrees (up and left)."},
        {"right triangle on the 45-degree lattice", 2, false,
         {Op, Op, H, H, Op, Op, H, H, H, Op, Op},
         "Billedet har 1 sti. Sti 1: en sort sti på 6 trin: op 2, højre 2, ned mod venstre 2; den er lukket: "
         "en retvinklet trekant med sider på 2, 2 og 2 trin. Skildpadden står på startpunktet, "
         "retning 225 grader (ned mod venstre)."},
        {"isometric triangle", 3, true,
         {Blaa, H, Op, Op, H, H, Op, Op, H, H, Op, Op, Fyld},
         "The picture has 1 path and 1 fill. Path 1: a blue path of 6 steps: up and right 2, down 2, "
         "up and left 2; it closes: an equilateral triangle with sides of 2 steps. Fill 1: black, inside "
         "path 1. The turtle is on the start point, heading 300 degrees."},
        {"isometric hexagon", 3, false,
         {Op, H, Op, H, Op, H, Op, H, Op, H, Op, H},
         "Billedet har 1 sti. Sti 1: en sort sti på 6 trin: op 1, op mod højre 1, ned mod højre 1, ned 1, "
         "ned mod venstre 1, op mod venstre 1; den er lukket: en regulær sekskant med sider på 1 trin. "
         "Skildpadden står på startpunktet, retning 0 grader (op)."},
        {"open path, a flight, another colour", 1, true,
         {Op, Op, H, Op, Flyv, Op, Kravl, Roed, Op, FyldUde},
         "The picture has 2 paths and 1 fill. Path 1: a black path of 3 steps: up 2, right 1. "
         "Path 2: a red path of 1 step: right 1. Fill 1: black, outside every figure. "
         "The turtle is 3 steps right and 2 steps up from the start, heading 90 degrees (right)."},
        {"square of played recordings", 1, false,
         {Optag, Op, H, Stop, Spil, Spil, Spil, Spil},
         "Billedet har 1 sti og 4 afspillede optagelser. Sti 1: en sort sti på 4 trin: op 1, højre 1, "
         "ned 1, venstre 1; den er lukket: et kvadrat med sider på 1 trin. Skildpadden står på "
         "startpunktet, retning 0 grader (op)."},
        {"nothing drawn", 1, true, {H, Flyv, Op},
         "The picture has no lines yet. The turtle is 1 step right from the start, heading 90 degrees (right)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        ScriptedWindow w;
        w.start();
        // Setting this text to "engelsk" is how the window is switched to English.
        if (c.engelsk) w.state().tekster[31] = "engelsk";
        // Model 1 is the lattice a started window has; any other lattice is chosen before the
        // first key, so the whole figure lies on it.
        if (c.model != 1) w.form.skift_model(c.model);
        for (Tast t : c.taster) tryk(w, t);
        w.form.Beskrivbilledet1Click();
        // The same text must be both shown and handed to the port's speech, and back() is the text
        // spoken last.
        EXPECT_EQ(w.form.meddelelse(), c.forventet);
        ASSERT_FALSE(w.port.spoken.empty());
        EXPECT_EQ(w.port.spoken.back(), c.forventet);
    }
}

TEST(PictureDescription, LatticeDecidesNotTheRoundedPixels)
{
    // A square of 40 steps on the fine lattice: every corner goes through sines and cosines
    // and rounding, yet the sides come out exactly equal.
    ScriptedWindow w;
    // The larger area keeps the 40-step square on screen on the fine lattice.
    w.start(2000, 2000);
    w.choose(Control::RadioGroup3, 1);
    for (int side = 0; side < 4; ++side) {
        // Forty steps up and a left turn, four times over, bring the turtle back to where it
        // began.
        for (int i = 0; i < 40; ++i) w.form.AppMessage(WM_KEYDOWN, VK_UP);
        w.form.AppMessage(WM_KEYDOWN, VK_LEFT);
    }
    // Every step is crawled, so stier should give exactly one path.
    const std::vector<Sti> alle = stier(w.state(), w.state().billede);
    ASSERT_EQ(alle.size(), 1u);
    EXPECT_EQ(figurnavn(w.state(), alle[0], true), "a square with sides of 40 steps");
    // A closed L-shape is no figure with a name, and a line walked there and back encloses
    // nothing.
    ScriptedWindow n;
    n.start();
    for (Tast t : {Op, Op, H, Op, H, Op, V, Op, H, Op, H, Op, Op}) tryk(n, t);
    const std::vector<Sti> l = stier(n.state(), n.state().billede);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_TRUE(l[0].lukket);
    // An empty name means the closed path is no figure with a name.
    EXPECT_EQ(figurnavn(n.state(), l[0], true), "");
    ScriptedWindow z;
    z.start();
    // Two steps up and two steps back end on the start point over the same line, yet the path must
    // not count as closed.
    for (Tast t : {Op, Op, Ned, Ned}) tryk(z, t);
    EXPECT_FALSE(stier(z.state(), z.state().billede)[0].lukket);
}

}  // namespace
}  // namespace trelvo
