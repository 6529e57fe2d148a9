// What the screen reader is told after each action: the action, and where the turtle now
// stands, worked out from the lists; every command of the window says what it did.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/handlingstekst.h"
#include "render/clicks.h"
#include "tests/support/scripted_window.h"
#include "tests/support/temp_folder.h"
#include "turtle/keys.h"

namespace trelvo {
namespace {

// One step of a sentence table: a label that shows in failure traces, the action done on the
// window, and the sentence that should follow it.
struct Trin {
    const char* hvad;
    std::function<void(ScriptedWindow&)> goer;
    std::string forventet;  // empty: nothing is said
};

// Runs the steps in order on one window, so each step starts from what the earlier ones left
// behind; a later expectation can depend on every step before it.
void spil_igennem(ScriptedWindow& w, const std::vector<Trin>& trin)
{
    for (const Trin& t : trin) {
        SCOPED_TRACE(t.hvad);
        // Counting the spoken sentences before the step separates a new sentence from one left by
        // an earlier step.
        const std::size_t foer = w.port.spoken.size();
        t.goer(w);
        // An empty expectation requires silence: the step must add no spoken sentence at all.
        if (t.forventet.empty()) {
            EXPECT_EQ(w.port.spoken.size(), foer);
            continue;
        }
        // ASSERT_GT returns from the whole walk at the first step that says nothing, so back() is
        // never read from an empty list or mistaken for an older sentence.
        ASSERT_GT(w.port.spoken.size(), foer);
        // The spoken sentence and the window's message must both match, so the screen reader and
        // the text on screen agree.
        EXPECT_EQ(w.port.spoken.back(), t.forventet);
        EXPECT_EQ(w.form.meddelelse(), t.forventet);
    }
}

// A key that AppMessage does not take fails the test, but ASSERT here only returns from this
// helper, so the step carries on.
void tast(ScriptedWindow& w, unsigned k) { ASSERT_TRUE(w.form.AppMessage(WM_KEYDOWN, k)); }

// Half a step right of the start point and a quarter up.
void fyld_ved_start(ScriptedWindow& w)
{
    // Coordinates taken from midt_x and midt_y keep the click at the same lattice place wherever
    // the start point lies; the right button is the one that fills in these tables.
    w.form.PaintBox1MouseUp(MouseButton::Right, w.state().midt_x + 12, w.state().midt_y - 6);
}

TEST(ActionSentences, EveryDrawingActionAndItsUndoInEnglish)
{
    ScriptedWindow w;
    w.start();
    // Setting text 31 to "engelsk" makes the sentences English; the saving test leaves it as it is
    // and gets Danish ones.
    w.state().tekster[31] = "engelsk";
    // The shared ending of every sentence that reports the turtle back on the start point.
    const std::string start = "The turtle is on the start point";
    // Each expectation follows from the steps before it. After "back" the turtle is 2 steps right
    // and heads left (270), so two steps forward bring it to the start. "fill again" finds the
    // region already yellow and changes nothing. "clear, answered No" queues no answer, so nothing
    // is cleared or said. "fine again" chooses the option that is already set and stays silent.
    spil_igennem(w, {
        {"step", [](auto& w) { tast(w, VK_UP); },
         "A step forward, black line. The turtle is 1 step up from the start, heading 0 degrees (up)."},
        {"button turn", [](auto& w) { w.form.SpeedButton4Click(); },
         "A turn right by 90 degrees. The turtle is 1 step up from the start, heading 90 degrees (right)."},
        {"red line", [](auto& w) { w.choose(Control::ColorGrid1, 9); tast(w, VK_UP); },
         "A step forward, red line. The turtle is 1 step right and 1 step up from the start, heading 90 degrees (right)."},
        {"left turn", [](auto& w) { tast(w, VK_RIGHT); tast(w, VK_UP); tast(w, VK_RIGHT); tast(w, VK_LEFT); },
         "A turn left by 90 degrees. The turtle is 1 step right from the start, heading 180 degrees (down)."},
        {"back", [](auto& w) { tast(w, VK_RIGHT); tast(w, VK_DOWN); },
         "A step back, red line. The turtle is 2 steps right from the start, heading 270 degrees (left)."},
        {"close the square", [](auto& w) { tast(w, VK_UP); tast(w, VK_UP); },
         "A step forward, red line. " + start + ", heading 270 degrees (left)."},
        {"fill a cell of two colours' lines", [](auto& w) { w.choose(Control::ColorGrid2, 11); fyld_ved_start(w); },
         "Filled a region closed by several lines with yellow."},
        {"fill again", fyld_ved_start, "Nothing changed: the region is already yellow."},
        {"fill outside", [](auto& w) { w.form.PaintBox1MouseUp(MouseButton::Right, 3, 3); },
         "Filled with yellow outside every figure: the fill ran into the whole picture."},
        {"undo a fill", [](auto& w) { w.form.Button1Click(); },
         "Undone: the fill. " + start + ", heading 270 degrees (left)."},
        {"jump", [](auto& w) { w.form.PaintBox1MouseUp(MouseButton::Left, w.state().midt_x - 25, w.state().midt_y + 47); },
         "A jump to 1 step left and 2 steps down from the start. The turtle is 1 step left and 2 steps down from "
         "the start, heading 270 degrees (left)."},
        {"undo the jump", [](auto& w) { w.form.Button1Click(); },
         "Undone: the jump. " + start + ", heading 270 degrees (left)."},
        {"pen up", [](auto& w) { w.choose(Control::RadioGroup1, 1); tast(w, VK_UP); },
         "A step forward, pen up. The turtle is 1 step left from the start, heading 270 degrees (left)."},
        {"undo a step", [](auto& w) { w.form.Button1Click(); },
         "Undone: the last step. " + start + ", heading 270 degrees (left)."},
        {"record", [](auto& w) { w.choose(Control::RadioGroup1, 0); w.form.SpeedButton7Click(); },
         "Recording started; the turtle starts from the middle. " + start + ", heading 0 degrees (up)."},
        {"recorded step", [](auto& w) { tast(w, VK_UP); },
         "A step forward, red line. The turtle is 1 step up from the start, heading 0 degrees (up)."},
        {"stop", [](auto& w) { w.form.SpeedButton8Click(); },
         "Recording stopped with 1 action. " + start + ", heading 270 degrees (left)."},
        {"play", [](auto& w) { w.form.SpeedButton5Click(); },
         "Played the recording, 1 action. The turtle is 1 step left from the start, heading 270 degrees (left)."},
        {"undo the playing", [](auto& w) { w.form.Button1Click(); },
         "Undone: the played recording. " + start + ", heading 270 degrees (left)."},
        {"delete the recording", [](auto& w) { w.form.SpeedButton6Click(); }, "The recording is deleted."},
        {"play nothing", [](auto& w) { w.form.SpeedButton5Click(); },
         "The recording is empty: there is nothing to play."},
        {"clear, answered No", [](auto& w) { w.form.Button2Click(); }, ""},
        {"clear", [](auto& w) { w.port.answers.push_back(true); w.form.Button2Click(); },
         "The picture is cleared. " + start + ", heading 0 degrees (up)."},
        {"undo with nothing", [](auto& w) { w.form.Button1Click(); }, "Nothing to undo."},
        {"fine", [](auto& w) { tast(w, VK_UP); w.choose(Control::RadioGroup3, 1); },
         "Fine lattice: the picture is drawn half as large. The turtle is 1 step up from the start, heading 0 degrees (up)."},
        {"fine again", [](auto& w) { w.choose(Control::RadioGroup3, 1); }, ""},
        {"lattice", [](auto& w) { w.port.answers.push_back(true); w.form.Isometriskgitter1Click(); },
         "Lattice: Isometrisk gitter. The picture is cleared. " + start + ", heading 0 degrees (up)."},
        {"lattice, answered No", [](auto& w) { w.form.Kvadratgitter90grader1Click(); }, ""},
        {"print", [](auto& w) { w.port.print_answer = PrintTarget{2000, 500}; w.port.name_answer = "Ida"; w.form.Udskrivbillede1Click(); },
         "The picture is sent to the printer."},
    });
}

TEST(ActionSentences, SavingAndLoadingNameTheFileWrittenAndItsFolder)
{
    // A temporary folder gives the saved file a known folder, which the sentences must name.
    TempFolder mappe;
    ScriptedWindow w;
    w.start();
    const std::string navn = mappe.path().string() + "/hus.tb1";
    // The load expects 8 actions: the first step, the six keys of the square (turns count as
    // actions) and the fill, which makes 1 + 6 + 1.
    spil_igennem(w, {
        {"draw", [](auto& w) { tast(w, VK_UP); },
         "Et trin frem, sort streg. Skildpadden står 1 trin op fra start, retning 0 grader (op)."},
        {"square", [](auto& w) { for (unsigned k : {VK_RIGHT, VK_UP, VK_RIGHT, VK_UP, VK_RIGHT, VK_UP}) tast(w, k); },
         "Et trin frem, sort streg. Skildpadden står på startpunktet, retning 270 grader (mod venstre)."},
        {"fill inside", [](auto& w) { w.choose(Control::ColorGrid2, 11); fyld_ved_start(w); },
         "Fyldt med gul inden i et kvadrat med sider på 1 trin."},
        {"save", [&](auto& w) { w.port.file_answers.push_back(navn); w.form.Gembillede1Click(); },
         "Gemt tegningen som hus.tb1 i " + mappe.path().string() + "."},
        {"save cancelled", [](auto& w) { w.form.Gembillede1Click(); }, ""},
        {"load", [&](auto& w) { w.port.file_answers.push_back(navn); w.form.Hentbillede1Click(); },
         "Hentet tegningen hus.tb1 fra " + mappe.path().string() + ", 8 handlinger. Skildpadden står på startpunktet, "
         "retning 270 grader (mod venstre)."},
        {"load a file not there", [&](auto& w) { w.port.file_answers.push_back(mappe.path().string() + "/intet.tb1"); w.form.Hentbillede1Click(); },
         ""},
    });
    // Steps that say nothing can still show a box, and exactly one message is expected over the
    // whole table.
    EXPECT_EQ(w.port.messages.size(), 1u);
}

// The keyboard fill pointer: entering the drawing area shows it, arrows move it half a step each,
// Enter fills, and Escape hides it.
TEST(ActionSentences, TheFillPointerByKeyboard)
{
    ScriptedWindow w;
    w.start();
    w.state().tekster[31] = "engelsk";
    // The colour is chosen before the pointer appears, because the first sentence already names
    // it.
    w.choose(Control::ColorGrid2, 9);
    spil_igennem(w, {
        {"shown", [](auto& w) { w.form.PaintBox1Enter(); },
         "Fill pointer on the start point; Enter fills with red."},
        {"moved", [](auto& w) { EXPECT_TRUE(w.form.PaintBox1Pil(VK_UP)); EXPECT_TRUE(w.form.PaintBox1Pil(VK_RIGHT)); },
         "Fill pointer 0.5 steps right and 0.5 steps up from the start; Enter fills with red."},
        {"filled", [](auto& w) { w.form.PaintBox1Enter(); },
         "Filled with red outside every figure: the fill ran into the whole picture."},
        {"gone", [](auto& w) { w.form.PaintBox1Escape(); }, "Fill pointer gone; the arrows move the turtle."},
        {"Escape again", [](auto& w) { w.form.PaintBox1Escape(); }, ""},
    });
}

// Calls beskriv_handling directly on single actions, with no window. The start point is 100,100,
// and positions are counted from it.
TEST(ActionSentences, OneActionOfTheListOnItsOwn)
{
    State s;
    s.midt_x = 100;
    s.midt_y = 100;
    s.tekster[31] = "engelsk";
    struct Case {
        handling h;
        const char* forventet;
    };
    // Distances and turns come from the fields. The step goes from y 100 to 76, which is 24 pixels
    // and one step, while the jump to x 148 is 48 pixels, so 2 steps right. A heading from -90 to
    // -135 is a turn left by 45, and from 0 to 60 a turn right by 60. Kind 9 matches no known
    // kind.
    const Case cases[] = {
        {{trin, 0x0000FF, 1, true, 100, 100, 100, 76, -90, -90}, "a step forward, red line"},
        {{trin, 0, 1, false, 100, 100, 124, 100, 180, 180}, "a step back, pen up"},
        {{drej, 0, 1, true, 100, 100, 100, 100, -90, -135}, "a turn left by 45 degrees"},
        {{drej, 0, 1, true, 100, 100, 100, 100, 0, 60}, "a turn right by 60 degrees"},
        {{hop, 0, 1, true, 100, 100, 148, 100, 0, 0}, "a jump to 2 steps right from the start"},
        {{hop, 0, 1, true, 148, 100, 100, 100, 0, 0}, "a jump to the start point"},
        {{fyld, 0x00FFFF, 1, true, 3, 3, 100, 100, 0, 0}, "a fill with yellow"},
        {{spil_start, 0, 1, true, 0, 0, 0, 0, 0, 0}, "the start of a played recording"},
        {{9, 0, 1, true, 0, 0, 0, 0, 0, 0}, "an action of unknown kind 9"},
    };
    // Each case is checked on its own, so one wrong sentence does not hide the others.
    for (const Case& c : cases) EXPECT_EQ(beskriv_handling(s, c.h), c.forventet);
}

}  // namespace
}  // namespace trelvo
