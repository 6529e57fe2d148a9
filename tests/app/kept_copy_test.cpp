// The kept copy as two programs meet it in one folder, each through its own lock, without a
// toolkit: a program that ends without removing its copy leaves it to the next start.
// Destroying a KeptCopy without end() is what a killed program leaves behind; the process
// test in tests/desktop kills the real program.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/kept_copy.h"
#include "app/kept_copy_texts.h"
#include "files/drawing_file.h"
#include "render/clicks.h"
#include "tests/support/scripted_window.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

// The window's lists and lattice, in the file format's own words, and its turtle.
std::string drawing_of(TForm1& f)
{
    const State& s = f.state();
    return files::gem_liste(s, s.billede) + "|" + files::gem_liste(s, s.optagelse) + "|" +
           std::to_string(s.pos_x) + "," + std::to_string(s.pos_y) + "," + std::to_string(s.retning);
}

// Everything the copy may have to hold: the 45° lattice, fine, a diagonal step, a fill, a
// jump and a recording.
void draw(ScriptedWindow& w)
{
    w.port.answers.push_back(true);
    w.form.Kvadratgitter45grader1Click();
    w.choose(Control::RadioGroup3, 1);
    w.form.SpeedButton1Click();
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    w.choose(Control::ColorGrid2, 9);
    w.form.PaintBox1MouseUp(MouseButton::Right, 30, 30);
    w.form.PaintBox1MouseUp(MouseButton::Left, 150, 120);
    w.form.SpeedButton7Click();
    w.form.SpeedButton1Click();
    w.form.SpeedButton3Click();
    w.form.SpeedButton1Click();
    w.form.SpeedButton8Click();
    w.form.SpeedButton1Click();
}

// What the front end does in its pauses: every portion, then the writer's work done.
void pause(KeptCopy& k)
{
    k.changed();
    while (k.portion()) {
    }
    k.wait_written();
}

// The files in the folder by their endings: "lock lock tb2 op2".
std::string kinds(const TempFolder& dir)
{
    std::vector<std::string> out;
    for (const std::string& n : dir.names()) {
        if (n[0] == '.') continue;
        out.push_back(n.substr(n.find('.') + 1));
    }
    std::sort(out.begin(), out.end());
    std::string s;
    for (const std::string& k : out) s += (s.empty() ? "" : " ") + k;
    return s;
}

struct Program {
    ScriptedWindow w;
    std::unique_ptr<KeptCopy> kept;
    explicit Program(const TempFolder& dir, std::deque<bool> answers = {})
    {
        w.start();
        w.port.answers = std::move(answers);
        kept = std::make_unique<KeptCopy>(w.form, w.port, dir.path().string());
        kept->offer();
    }
};

TEST(KeptCopy, AProgramThatDiesIsOfferedBackExactlyAndYesTakesItOver)
{
    TempFolder dir;
    std::string before;
    raster::Canvas screen;
    {
        Program a(dir);
        draw(a.w);
        pause(*a.kept);
        before = kinds(dir) + "|" + drawing_of(a.w.form);
        screen = a.w.form.skaerm();
        // After the last pause: lost with the program, which is killed with no end() (the
        // lock goes with the process).
        a.w.form.SpeedButton4Click();
        a.kept.reset();
    }
    EXPECT_EQ(before.substr(0, before.find('|')), "lock op2 tb2");

    Program b(dir, {true});
    ASSERT_EQ(b.w.port.questions.size(), 1u);
    EXPECT_NE(b.w.port.questions[0].find("Vil du have tegningen tilbage"), std::string::npos);
    EXPECT_TRUE(b.w.port.messages.empty());
    EXPECT_EQ("lock op2 tb2|" + drawing_of(b.w.form), before);
    EXPECT_EQ(b.w.form.state().model, 2);
    EXPECT_EQ(b.w.port.valgt(Control::RadioGroup3), 1);
    EXPECT_EQ(b.w.form.skaerm().pixels(), screen.pixels());
    EXPECT_EQ(b.w.form.skaerm().pixels(), plain_screen(b.w.form).pixels());
    // The copy is b's now, and a's is gone: one lock, one drawing.
    EXPECT_EQ(kinds(dir), "lock op2 tb2");

    // Killed once more: the next start offers the same drawing again.
    b.kept.reset();
    const std::string restored = drawing_of(b.w.form);
    Program c(dir, {true});
    EXPECT_EQ(drawing_of(c.w.form), restored);
}

TEST(KeptCopy, NoRemovesTheCopyAndALiveProgramsCopyIsNeverOffered)
{
    TempFolder dir;
    {
        Program a(dir);
        draw(a.w);
        pause(*a.kept);
        a.kept.reset();
    }
    Program b(dir, {false});
    EXPECT_EQ(b.w.port.questions.size(), 1u);
    EXPECT_TRUE(b.w.form.state().billede.empty());
    EXPECT_EQ(kinds(dir), "lock");

    // Two programs at once keep two copies, and neither is offered to a third.
    draw(b.w);
    pause(*b.kept);
    Program c(dir);
    c.w.form.SpeedButton1Click();
    pause(*c.kept);
    EXPECT_EQ(kinds(dir), "lock lock op1 op2 tb1 tb2");
    Program d(dir);
    EXPECT_TRUE(d.w.port.questions.empty());
    EXPECT_EQ(kinds(dir), "lock lock lock op1 op2 tb1 tb2");
}

TEST(KeptCopy, ACleanEndOrASavedDrawingLeavesNoCopy)
{
    struct Case {
        const char* how;
        bool save;
        bool afslut;
        const char* left;
    } cases[] = {
        {"Afslut", false, true, ""},
        {"saved, then the window closed", true, false, ""},
        {"closed without its question, unsaved", false, false, "lock op2 tb2"},
    };
    for (const Case& c : cases) {
        TempFolder dir, saved;
        Program p(dir);
        draw(p.w);
        pause(*p.kept);
        if (c.save) {
            p.w.port.file_answers.push_back(saved / "hus.tb2");
            p.w.form.Gembillede1Click();
            p.w.port.file_answers.push_back(saved / "hus.op2");
            p.w.form.Gemoptagelse1Click();
            pause(*p.kept);
            // Saved and unchanged: nothing at risk, so no copy even while the program runs.
            EXPECT_EQ(kinds(dir), "lock") << c.how;
        }
        // A step after the last pause, which a close without the question keeps; after the
        // save it is taken back, so the drawing is the saved one again.
        p.w.form.SpeedButton2Click();
        if (c.save) p.w.form.Button1Click();
        const std::string shown = drawing_of(p.w.form);
        p.kept->end(c.afslut);
        p.kept.reset();
        EXPECT_EQ(kinds(dir), c.left) << c.how;
        if (*c.left) {
            Program next(dir, {true});
            EXPECT_EQ(drawing_of(next.w.form), shown) << c.how;
        }
    }
}

TEST(KeptCopy, ADamagedCopyIsRefusedAndRemovedAndAnEmptyOneGoesWithoutAWord)
{
    std::string good;
    files::gem_liste(good, 1, 24, 0, 0, Liste{{trin, 0, 1, true, 0, 0, 24, 0, 0, 0}});
    // The header and the first eight of the action's ten lines.
    std::size_t cut = 0;
    for (int line = 0; line < 10; ++line) cut = good.find('\n', cut) + 1;
    struct Case {
        const char* what;
        std::string picture, recording;
        const char* message;  // empty: none
    } cases[] = {
        {"an empty file", "", "", "ikke en Trelvo-fil (linje 1)"},
        {"cut in an action", good.substr(0, cut), "1\r\n24\r\n", "ikke en Trelvo-fil (linje 3)"},
        {"a good picture, a damaged recording", good, "1\r\n24\r\nx\r\n", "ikke en Trelvo-fil (linje 3)"},
        {"headers alone", "1\r\n24\r\n", "1\r\n24\r\n", ""},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        write_bytes(dir / "1-1.lock", "");
        write_bytes(dir / "1-1.tb1", c.picture);
        write_bytes(dir / "1-1.op1", c.recording);
        Program p(dir, {true});
        EXPECT_TRUE(p.w.port.questions.empty()) << c.what;
        ASSERT_EQ(p.w.port.messages.size(), *c.message ? 1u : 0u) << c.what;
        if (*c.message) {
            EXPECT_NE(p.w.port.messages[0].find("kunne ikke læses og er slettet"), std::string::npos);
            EXPECT_NE(p.w.port.messages[0].find(c.message), std::string::npos) << p.w.port.messages[0];
        }
        EXPECT_TRUE(p.w.form.state().billede.empty()) << c.what;
        EXPECT_TRUE(p.w.form.state().optagelse.empty()) << c.what;
        EXPECT_EQ(kinds(dir), "lock") << c.what;
    }
}

TEST(KeptCopy, TheQuestionSaysWhenTheDrawingWasKeptInTheInterfacesLanguage)
{
    TempFolder dir;
    {
        Program a(dir);
        a.w.form.SpeedButton1Click();
        pause(*a.kept);
        a.kept.reset();
    }
    struct stat st {};
    for (const std::string& n : dir.names()) {
        if (n.ends_with(".tb1")) {
            ASSERT_EQ(::stat((dir / n).c_str(), &st), 0);
        }
    }
    ScriptedWindow w;
    w.start();
    w.state().tekster[31] = "engelsk";
    KeptCopy k(w.form, w.port, dir.path().string());
    k.offer();
    ASSERT_EQ(w.port.questions.size(), 1u);
    EXPECT_EQ(w.port.questions[0], kept_question(st.st_mtime, true));
    EXPECT_NE(w.port.questions[0].find(kept_time_text(st.st_mtime, true)), std::string::npos);
}

}  // namespace
}  // namespace trelvo
