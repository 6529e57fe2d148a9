// Undo, redo and the replay are three views of one thing: the picture list and a position in
// it. Every position reached by any of them must show what a plain rebuild of the list's
// first steps shows, with the turtle where undo leaves it.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/tform1.h"
#include "files/drawing_file.h"
#include "render/clicks.h"
#include "tests/support/describe.h"
#include "tests/support/scripted_window.h"
#include "tests/support/temp_folder.h"
#include "turtle/keys.h"
#include "turtle/undo.h"

namespace trelvo {
namespace {

using Session = std::function<void(ScriptedWindow&)>;

// Four step-and-turn pairs, so the square adds eight actions to the list.
void square(TForm1& f)
{
    for (int i = 0; i < 4; ++i) {
        f.SpeedButton1Click();
        f.SpeedButton4Click();
    }
}

// Sessions with every kind of step; each leaves its list as it is drawn.
struct Case {
    const char* name;
    Session draw;
};

// Each session uses a different kind of step, so every test below runs once per case.
const Case kCases[] = {
    {"steps and turns",
     [](ScriptedWindow& w) {
         w.form.SpeedButton1Click();
         w.form.SpeedButton4Click();
         w.form.SpeedButton1Click();
         w.form.SpeedButton3Click();
         w.form.SpeedButton2Click();
     }},
    {"a fill inside a square, then a jump",
     [](ScriptedWindow& w) {
         square(w.form);
         const State& s = w.state();
         // The right click falls inside the square just drawn, so the fill stays inside its sides.
         w.form.PaintBox1MouseUp(MouseButton::Right, s.midt_x + 5, s.midt_y - 5);
         // A left click makes the jump; the step after it draws from the new place.
         w.form.PaintBox1MouseUp(MouseButton::Left, s.midt_x - 70, s.midt_y + 50);
         w.form.SpeedButton1Click();
         // A fill of the whole background, which a later undo must take back too.
         w.form.PaintBox1MouseUp(MouseButton::Right, 3, 3);
     }},
    {"a played recording between steps",
     [](ScriptedWindow& w) {
         // One recording of step, turn, step and fill, played twice with a turn between, so the
         // list holds two played blocks among ordinary steps.
         w.form.SpeedButton7Click();
         w.form.SpeedButton1Click();
         w.form.SpeedButton4Click();
         w.form.SpeedButton1Click();
         w.form.PaintBox1MouseUp(MouseButton::Right, w.state().midt_x - 5, w.state().midt_y - 5);
         w.form.SpeedButton8Click();
         w.form.SpeedButton1Click();
         w.form.SpeedButton5Click();
         w.form.SpeedButton3Click();
         w.form.SpeedButton5Click();
     }},
    {"steps on both finenesses",
     [](ScriptedWindow& w) {
         w.form.SpeedButton1Click();
         w.form.SpeedButton4Click();
         w.form.SpeedButton1Click();
         // Changing the fineness between steps puts steps of both sizes into one list.
         w.choose(Control::RadioGroup3, 1);
         w.form.SpeedButton1Click();
         w.form.SpeedButton3Click();
         w.form.SpeedButton2Click();
     }},
};

// liste is the full drawn list; ender[k] is the list's length after its first k steps, so it has
// one entry more than there are steps.
struct Drawn {
    Liste liste;
    std::vector<std::size_t> ender;
};

// Every window starts alike and picks the same ColorGrid2 entry before the session, so two windows
// given one case build equal lists.
Drawn draw(ScriptedWindow& w, const Case& c)
{
    w.start();
    w.choose(Control::ColorGrid2, 9);
    c.draw(w);
    return {w.state().billede, trin_ender(w.state().billede)};
}

// The list's first `steps` steps, the screen a plain rebuild of them, the turtle undo's.
void expect_shows(ScriptedWindow& w, const Drawn& d, std::size_t steps, const std::string& turtle)
{
    // The shown list must have exactly the length of its first steps and be a prefix of the full
    // list, as checked at 584; the screen must equal a plain rebuild, and the state its expected
    // description.
    const State& s = w.state();
    ASSERT_EQ(s.billede.size(), d.ender[steps]);
    EXPECT_TRUE(std::equal(s.billede.begin(), s.billede.end(), d.liste.begin()));
    EXPECT_EQ(pixel_difference(plain_screen(w.form), w.form.skaerm()), "");
    EXPECT_EQ(describe(s), turtle);
}

TEST(Redo, UndoThenRedoShowsThePlainRebuildOfThatManySteps)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ScriptedWindow ref;
        const Drawn d = draw(ref, c);
        // n counts steps, not list entries: a played block or a fill may add several entries but
        // counts as one step.
        const std::size_t n = d.ender.size() - 1;
        ASSERT_GE(n, 4u);
        // Where undo alone leaves the drawing after each number of undos: the reference.
        std::vector<std::string> after_undo{describe(ref.state())};
        for (std::size_t k = 1; k <= n; ++k) {
            ref.form.Button1Click();
            after_undo.push_back(describe(ref.state()));
        }
        for (std::size_t k = 0; k <= n; ++k)
            for (std::size_t j = 0; j <= k; ++j) {
                SCOPED_TRACE("undo " + std::to_string(k) + ", redo " + std::to_string(j));
                ScriptedWindow w;
                draw(w, c);
                for (std::size_t i = 0; i < k; ++i) w.form.Button1Click();
                for (std::size_t i = 0; i < j; ++i) w.form.Gentag1Click();
                // k undos then j redos must show n-k+j steps with the state after k-j undos; for
                // example n = 5, k = 3, j = 1 shows 3 steps, described as after 2 undos.
                expect_shows(w, d, n - k + j, after_undo[k - j]);
                // Nothing more to bring back once everything is back.
                if (j == k) {
                    const std::string before = describe(w.state());
                    // An extra redo once all is back must not even redraw the screen, which
                    // screen_shown counts.
                    const int shown = w.port.screen_shown;
                    w.form.Gentag1Click();
                    EXPECT_EQ(describe(w.state()), before);
                    EXPECT_EQ(w.port.screen_shown, shown);
                }
            }
    }
}

TEST(Redo, WhatChangesTheListForgetsWhatCouldBeRedone)
{
    struct Change {
        const char* name;
        std::function<void(ScriptedWindow&)> act;
        bool forgets;
    };
    // answers preloads the replies to the confirmation that Rens and the lattice change ask for; a
    // refused Rens leaves the redo part intact.
    const Change changes[] = {
        {"a step", [](ScriptedWindow& w) { w.form.SpeedButton1Click(); }, true},
        {"a fill", [](ScriptedWindow& w) { w.form.PaintBox1MouseUp(MouseButton::Right, 2, 2); }, true},
        {"a jump", [](ScriptedWindow& w) { w.form.PaintBox1MouseUp(MouseButton::Left, 40, 40); }, true},
        {"playing the recording", [](ScriptedWindow& w) { w.form.SpeedButton5Click(); }, true},
        {"Rens", [](ScriptedWindow& w) { w.port.answers = {true}; w.form.Button2Click(); }, true},
        {"a lattice", [](ScriptedWindow& w) { w.port.answers = {true}; w.form.Kvadratgitter45grader1Click(); }, true},
        {"the fineness", [](ScriptedWindow& w) { w.choose(Control::RadioGroup3, 1); }, true},
        {"Rens refused", [](ScriptedWindow& w) { w.port.answers = {false}; w.form.Button2Click(); }, false},
        {"the line colour", [](ScriptedWindow& w) { w.choose(Control::ColorGrid1, 4); }, false},
        {"a repaint", [](ScriptedWindow& w) { w.form.PaintBox1Paint(); }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        ScriptedWindow w;
        w.start();
        // The recorded step gives the play change something to play.
        w.form.SpeedButton7Click();
        w.form.SpeedButton1Click();
        w.form.SpeedButton8Click();
        square(w.form);
        // Everything undone, so that a change leaving the list empty is caught as well.
        for (int i = 0; i < 8; ++i) w.form.Button1Click();
        c.act(w);
        const Liste after = w.state().billede;
        w.form.Gentag1Click();
        if (c.forgets) {
            EXPECT_EQ(describe(w.state().billede), describe(after));
            EXPECT_FALSE(kan_gentage(w.state()));
        } else {
            // When the change keeps the redo part, one redo brings back the square's first action.
            EXPECT_EQ(w.state().billede.size(), 1u);
        }
    }

    // An undo of the new action gives back that action, not what came before it.
    ScriptedWindow w;
    w.start();
    square(w.form);
    w.form.Button1Click();
    w.form.Button1Click();
    // A new action after two undos drops the two that could be redone.
    w.form.SpeedButton2Click();
    const Liste with_new = w.state().billede;
    w.form.Button1Click();
    // Redo brings back only the new action; the second redo at 674 finds nothing more.
    w.form.Gentag1Click();
    EXPECT_EQ(describe(w.state().billede), describe(with_new));
    w.form.Gentag1Click();
    EXPECT_EQ(describe(w.state().billede), describe(with_new));
}

TEST(Redo, SavingAfterUndoWritesOnlyWhatIsShown)
{
    TempFolder dir;
    ScriptedWindow w;
    w.start();
    square(w.form);
    // Two undos leave six of the square's eight actions shown, with two left to redo.
    w.form.Button1Click();
    w.form.Button1Click();
    w.port.file_answers = {dir / "hus.tb1"};
    w.form.Gembillede1Click();
    std::ostringstream expected;
    const State& s = w.state();
    // The expected bytes are gem_liste's output for the shown list only, with the current model,
    // spacing and centre.
    ASSERT_TRUE(files::gem_liste(expected, s.model, s.afstand, s.midt_x, s.midt_y, s.billede));
    EXPECT_EQ(read_bytes(dir / "hus.tb1"), expected.str());
    // The redo part survives the save: saving changes no list.
    w.form.Gentag1Click();
    // The redo brings back the seventh action, so saving kept the redo part.
    EXPECT_EQ(s.billede.size(), 7u);
}

TEST(Redo, WhileRecordingUndoAndRedoWorkOnTheRecording)
{
    ScriptedWindow w;
    w.start();
    w.form.SpeedButton1Click();
    // This undo leaves one step of the picture to redo once recording ends.
    w.form.Button1Click();  // the picture's own undo, left to redo after the recording
    w.form.SpeedButton7Click();
    w.form.SpeedButton1Click();
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    const std::string recorded = describe(w.state());
    // While recording, these undos and redos act on the recording and bring it back to its state
    // at 707.
    w.form.Button1Click();
    w.form.Button1Click();
    w.form.Gentag1Click();
    w.form.Gentag1Click();
    EXPECT_EQ(describe(w.state()), recorded);
    EXPECT_EQ(pixel_difference(plain_screen(w.form), w.form.skaerm()), "");
    w.form.SpeedButton8Click();
    // After stopping, redo works on the picture again: its step returns, and the recording keeps
    // its three actions.
    w.form.Gentag1Click();
    EXPECT_EQ(w.state().billede.size(), 1u);
    EXPECT_EQ(w.state().optagelse.size(), 3u);
}

TEST(Replay, EveryPositionShowsWhatUndoWouldAndTouchesNothing)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ScriptedWindow ref;
        const Drawn d = draw(ref, c);
        const std::size_t n = d.ender.size() - 1;
        // screens[p] is the screen with p steps shown, taken from the reference after n-p undos.
        std::vector<raster::Canvas> screens(n + 1);
        std::vector<std::string> words(n + 1);
        screens[n] = ref.form.skaerm();
        for (std::size_t k = 1; k <= n; ++k) {
            ref.form.Button1Click();
            screens[n - k] = ref.form.skaerm();
        }

        ScriptedWindow w;
        draw(w, c);
        const std::string before = describe(w.state());
        const raster::Canvas shown = w.form.skaerm();
        w.form.Seetegningenblivetil1Click();
        ASSERT_TRUE(w.form.replay().open);
        EXPECT_TRUE(w.form.replay().playing);
        EXPECT_EQ(w.form.replay().steps, n);
        // Forward by the play timer, back by the slider from the end, in jumps both ways.
        std::vector<std::size_t> order;
        for (std::size_t p = 0; p <= n; ++p) order.push_back(p);
        for (std::size_t p = n + 1; p-- > 0;) order.push_back(p);
        for (std::size_t p = 0; p <= n; ++p) order.push_back(p % 2 ? n - p : p);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::size_t p = order[i];
            // Entry 0 is the position the band opens at; the next n entries use the play timer and
            // all later ones the slider.
            if (i > 0 && i <= n) {
                w.form.Replay_tick();
            } else if (i > 0) {
                w.form.Replay_slider(static_cast<int>(p));
            }
            SCOPED_TRACE("step " + std::to_string(p));
            ASSERT_EQ(w.form.replay().position, p);
            EXPECT_EQ(pixel_difference(screens[p], w.form.skaerm()), "");
            // Moving the band changes only the screen, never the state.
            EXPECT_EQ(describe(w.state()), before);
        }
        w.form.Replay_close();
        EXPECT_FALSE(w.form.replay().open);
        EXPECT_EQ(describe(w.state()), before);
        // Closing the band restores the screen shown before it opened.
        EXPECT_EQ(pixel_difference(shown, w.form.skaerm()), "");
    }
}

TEST(Replay, ThePlayTheKeysAndTheBand)
{
    ScriptedWindow w;
    w.start();
    square(w.form);  // 8 steps
    const std::string before = describe(w.state());
    w.form.Seetegningenblivetil1Click();
    const ReplayView& v = w.form.replay();
    EXPECT_EQ(v.count, "trin 0 af 8");
    // 250 ms is the interval before any speed is chosen.
    EXPECT_EQ(w.form.replay_interval_ms(), 250);
    for (Control c : {Control::SpeedButton1, Control::Button1, Control::Gentag1, Control::SpeedButton7,
                      Control::Gembillede1, Control::Model1})
        EXPECT_FALSE(w.port.enabled[c]);

    // Drawing does nothing while the band is open; the arrows step it instead.
    w.form.SpeedButton1Click();
    w.form.PaintBox1MouseUp(MouseButton::Right, 3, 3);
    w.form.Button1Click();
    EXPECT_TRUE(w.form.AppMessage(WM_KEYDOWN, VK_UP));
    EXPECT_EQ(describe(w.state()), before);
    EXPECT_TRUE(w.form.AppMessage(WM_KEYDOWN, VK_RIGHT));
    EXPECT_EQ(v.position, 1u);
    EXPECT_FALSE(v.playing);  // stepping pauses
    struct Key {
        unsigned key;
        std::size_t position;
        bool playing;
    };
    // By the expected positions, key 35 jumps to the last step, 36 to the first, and 32 toggles
    // playing; left at step 0 stays at 0.
    const Key keys[] = {{35, 8, false}, {VK_LEFT, 7, false}, {32, 7, true}, {32, 7, false},
                        {36, 0, false}, {VK_LEFT, 0, false}, {VK_RIGHT, 1, false}};
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_TRUE(w.form.Replay_key(k.key));
        EXPECT_EQ(v.position, k.position);
        EXPECT_EQ(v.playing, k.playing);
    }
    // The last band report carries the counter of the current position.
    EXPECT_EQ(w.port.replays.back().count, "trin 1 af 8");
    // Each step is spoken: the counter, what the step did and where the turtle stood.
    EXPECT_EQ(w.form.meddelelse().rfind("trin 1 af 8: et trin frem, sort streg. Skildpadden står 1 trin op", 0), 0u)
        << w.form.meddelelse();

    // The play stops at the last step, and play there starts over.
    w.form.Replay_speed(4);
    EXPECT_EQ(w.form.replay_interval_ms(), 62);
    w.form.Replay_play();
    // Twenty ticks go far past the last step; the play stops at step 8 and pauses by itself.
    for (int i = 0; i < 20; ++i) w.form.Replay_tick();
    EXPECT_EQ(v.position, 8u);
    EXPECT_FALSE(v.playing);
    // Playing again from the last step starts over from step 0.
    w.form.Replay_play();
    EXPECT_EQ(v.position, 0u);
    EXPECT_TRUE(v.playing);
    w.form.Replay_speed(9);  // not a speed: nothing
    EXPECT_EQ(v.speed, 4);

    // Escape closes the band and enables the controls again; afterwards Replay_key returns false,
    // since nothing is open.
    EXPECT_TRUE(w.form.Replay_key(27));
    EXPECT_FALSE(v.open);
    EXPECT_FALSE(w.port.replays.back().open);
    EXPECT_TRUE(w.port.enabled[Control::SpeedButton1]);
    EXPECT_EQ(describe(w.state()), before);
    EXPECT_FALSE(w.form.Replay_key(VK_LEFT));
}

TEST(Replay, ContinueFromHereLeavesTheLaterStepsToRedo)
{
    ScriptedWindow w;
    w.start();
    square(w.form);
    w.form.SpeedButton7Click();
    w.form.SpeedButton1Click();
    w.form.SpeedButton8Click();
    // The played block counts as one step made of three list entries, so the drawing has nine
    // steps.
    w.form.SpeedButton5Click();  // one step of three actions
    const std::string whole = describe(w.state());
    const raster::Canvas shown = w.form.skaerm();

    // Three undos of the square leave five steps, which is what continuing from step 5 must give.
    ScriptedWindow ref;
    ref.start();
    square(ref.form);
    ref.form.Button1Click();
    ref.form.Button1Click();
    ref.form.Button1Click();

    w.form.Seetegningenblivetil1Click();
    w.form.Replay_slider(5);
    w.form.Replay_continue();
    EXPECT_FALSE(w.form.replay().open);
    EXPECT_EQ(describe(w.state().billede), describe(ref.state().billede));
    EXPECT_EQ(w.state().pos_x, ref.state().pos_x);
    EXPECT_EQ(w.state().pos_y, ref.state().pos_y);
    EXPECT_EQ(w.state().retning, ref.state().retning);
    EXPECT_EQ(pixel_difference(plain_screen(w.form), w.form.skaerm()), "");
    // Four redos bring back the square's last three actions and the played block.
    for (int i = 0; i < 4; ++i) w.form.Gentag1Click();
    EXPECT_EQ(describe(w.state()), whole);
    EXPECT_EQ(pixel_difference(shown, w.form.skaerm()), "");

    // Nothing opens while recording, nor on an empty picture plays.
    w.form.SpeedButton7Click();
    w.form.Seetegningenblivetil1Click();
    EXPECT_FALSE(w.form.replay().open);
    ScriptedWindow empty;
    empty.start();
    empty.form.Seetegningenblivetil1Click();
    EXPECT_TRUE(empty.form.replay().open);
    EXPECT_FALSE(empty.form.replay().playing);
    EXPECT_EQ(empty.form.replay().count, "trin 0 af 0");
}

}  // namespace
}  // namespace trelvo
