// The kept copy as two programs meet it in one folder, each through its own lock, without a
// toolkit: a program that ends without removing its copy leaves it to the next start.
// Destroying a KeptCopy without end() is what a killed program leaves behind; the process
// test in tests/desktop kills the real program.

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/kept_copy.h"
#include "app/kept_copy_texts.h"
#include "app/kept_folder.h"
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
void pause(KeptCopy& k) { k.settle(); }

// The files in the folder by their endings: "lock lock tb2 op2".
std::string kinds_in(const std::filesystem::path& folder)
{
    std::vector<std::string> out;
    std::error_code e;
    for (const auto& entry : std::filesystem::directory_iterator(folder, e)) {
        const std::string n = entry.path().filename().string();
        if (n[0] == '.') continue;
        out.push_back(n.substr(n.find('.') + 1));
    }
    std::sort(out.begin(), out.end());
    std::string s;
    for (const std::string& k : out) s += (s.empty() ? "" : " ") + k;
    return s;
}
std::string kinds(const TempFolder& dir) { return kinds_in(dir.path()); }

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

// A copy left by a program that died, written by hand: a picture of `steps` steps up, kept
// `age` seconds ago.
void leave_copy(const TempFolder& dir, const std::string& name, int steps, int age)
{
    Liste l;
    for (int i = 0; i < steps; ++i) l.push_back({trin, 0, 1, true, 0, -24.0 * i, 0, -24.0 * (i + 1), -90, -90});
    std::string bytes;
    files::gem_liste(bytes, 1, 24, 0, 0, l);
    write_bytes(dir / (name + ".lock"), "");
    write_bytes(dir / (name + ".tb1"), bytes);
    write_bytes(dir / (name + ".op1"), "1\r\n24\r\n");
    const timeval when[2] = {{std::time(nullptr) - age, 0}, {std::time(nullptr) - age, 0}};
    for (const char* ending : {".lock", ".tb1", ".op1"}) ::utimes((dir / (name + ending)).c_str(), when);
}

// The hand-written copies still in the folder, by name.
std::string left_names(const TempFolder& dir)
{
    std::string out;
    for (const std::string& n : dir.names())
        if (n.ends_with(".tb1") && n.find('-') == 1) out += (out.empty() ? "" : " ") + n.substr(0, 3);
    return out;
}

TEST(KeptCopy, EveryLeftDrawingIsOfferedNewestFirstAndOnlyItsOwnNoRemovesOne)
{
    struct Case {
        const char* what;
        std::deque<bool> answers;
        std::set<std::size_t> cancels;
        std::size_t questions;
        std::size_t restored;  // steps of the drawing taken back; 0: none
        const char* left;
    } cases[] = {
        {"Yes to the newest: the older ones wait", {true}, {}, 1, 3, "1-1 2-2"},
        {"No, then Yes", {false, true}, {}, 2, 2, "1-1"},
        {"Esc to each keeps them all", {}, {0, 1, 2}, 3, 0, "1-1 2-2 3-3"},
        {"Esc, then Yes", {true}, {0}, 2, 2, "1-1 3-3"},
        {"No, then Esc to the rest", {}, {1, 2}, 3, 0, "1-1 2-2"},
        {"No to each", {false, false, false}, {}, 3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        leave_copy(dir, "1-1", 1, 300);
        leave_copy(dir, "3-3", 3, 100);
        leave_copy(dir, "2-2", 2, 200);
        ScriptedWindow w;
        w.start();
        w.port.answers = c.answers;
        w.port.cancels = c.cancels;
        // Newest first, each with its own time.
        std::vector<std::string> offers;
        for (const char* name : {"3-3", "2-2", "1-1"}) {
            struct stat st {};
            ASSERT_EQ(::stat((dir / (std::string(name) + ".tb1")).c_str(), &st), 0);
            offers.push_back(kept_question(st.st_mtime, false));
        }
        offers.resize(c.questions);
        KeptCopy k(w.form, w.port, dir.path().string());
        k.offer();
        EXPECT_EQ(w.port.questions, offers);
        EXPECT_EQ(w.state().billede.size(), c.restored);
        EXPECT_EQ(left_names(dir), c.left);
        // What is left is offered at the next start, one question each.
        ScriptedWindow next;
        next.start();
        KeptCopy again(next.form, next.port, dir.path().string());
        again.offer();
        EXPECT_EQ(next.port.questions.size(), std::string(c.left).empty() ? 0 : (std::strlen(c.left) + 1) / 4);
    }
}

// Runs f as an ordinary user, in a child, when the test runs as root (where permissions stop
// no write); what it returns comes back as text.
std::string as_pupil(const TempFolder& dir, const std::function<std::string()>& f)
{
    if (::geteuid() != 0) return f();
    constexpr uid_t kPupil = 65534;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    if (::chown(dir.path().c_str(), kPupil, kPupil) != 0) return "chown failed";
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(kPupil) != 0 || ::setuid(kPupil) != 0) _exit(3);
        const std::string out = f();
        _exit(::write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size()) ? 0 : 4);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + std::to_string(status) + " " + out;
    return out;
}

// A folder that cannot be written is told once, with the reason, however often the pupil
// pauses, and once more when it can be written again.
TEST(KeptCopy, AFolderThatCannotBeWrittenIsToldOnceAndAgainWhenItWorks)
{
    struct Case {
        const char* what;
        const char* reason;
        std::function<void(const TempFolder&)> before, during, mend;
    };
    const auto chmod = [](const std::string& p, mode_t m) { ::chmod(p.c_str(), m); };
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const Case cases[] = {
        {"a file in the folder's place", "mappen findes ikke", [](const TempFolder& d) { write_bytes(d / "state", "x"); },
         nullptr, [](const TempFolder& d) { ::unlink((d / "state").c_str()); }},
        {"a read-only folder", "det er ikke tilladt",
         [&](const TempFolder& d) {
             ::mkdir((d / "state").c_str(), 0700);
             chmod(d / "state", 0500);
         },
         nullptr, [&](const TempFolder& d) { chmod(d / "state", 0700); }},
        {"the folder made read-only during the lesson", "det er ikke tilladt", nullptr,
         [&](const TempFolder& d) { chmod(d / "state/trelvo", 0500); },
         [&](const TempFolder& d) { chmod(d / "state/trelvo", 0700); }},
        {"the disk full during the lesson", "disken er fuld", nullptr,
         [&](const TempFolder&) {
             rlimit small = saved;
             small.rlim_cur = 4096;
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&](const TempFolder&) { ::setrlimit(RLIMIT_FSIZE, &saved); }},
    };
    const auto saved_signal = std::signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string story = as_pupil(dir, [&] {
            std::string out;
            const auto told = [&](ScriptedWindow& w) {
                for (const std::string& m : w.port.messages) out += m + " / ";
                w.port.messages.clear();
                out += "| ";
            };
            if (c.before) c.before(dir);
            ScriptedWindow w;
            w.start();
            KeptCopy k(w.form, w.port, dir / "state/trelvo");
            k.offer();
            k.tell();
            told(w);
            // Enough steps for a file larger than the disk's last room.
            for (int round = 0; round < 3; ++round) {
                if (round == 1 && c.during) c.during(dir);
                for (int i = 0; i < 40; ++i) w.form.SpeedButton1Click();
                pause(k);
                k.tell();
                told(w);
            }
            c.mend(dir);
            w.form.SpeedButton1Click();
            pause(k);
            k.tell();
            told(w);
            const std::string left = kinds_in(dir.path() / "state/trelvo");
            out += left == "lock op1 tb1" ? "kept" : "not kept: " + left;
            return out;
        });
        ::setrlimit(RLIMIT_FSIZE, &saved);
        const std::string failing = kept_failing(c.reason, false);
        // Told once, at the start when nothing could ever be written, else at the first
        // pause that failed; then once that it works again.
        const std::string expected = c.before ? failing + " / | | | | " + kept_again(false) + " / | kept"
                                              : "| | " + failing + " / | | " + kept_again(false) + " / | kept";
        EXPECT_EQ(story, expected);
    }
    std::signal(SIGXFSZ, saved_signal);
}

// A write that fails half way (the disk full) leaves the last whole copy as it was, and the
// next start offers that one with its own time, not a newer-looking mixture.
TEST(KeptCopy, AFailedWriteLeavesTheLastCopyWholeWithItsTime)
{
    TempFolder dir;
    std::string kept_drawing;
    std::time_t kept_time = std::time(nullptr) - 3600;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto saved_signal = std::signal(SIGXFSZ, SIG_IGN);
    {
        Program a(dir);
        a.w.form.SpeedButton1Click();
        a.w.state().optagelse.push_back(a.w.state().billede.back());
        pause(*a.kept);
        kept_drawing = drawing_of(a.w.form);
        const timeval when[2] = {{kept_time, 0}, {kept_time, 0}};
        for (const std::string& n : dir.names()) ::utimes((dir / n).c_str(), when);
        const auto before = dir.names();
        // The recording stays small enough to fit; the picture does not.
        rlimit small = saved;
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        for (int i = 0; i < 120; ++i) a.w.form.SpeedButton1Click();
        pause(*a.kept);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_TRUE(a.kept->last_error());
        EXPECT_EQ(dir.names(), before);
        a.kept.reset();
    }
    std::signal(SIGXFSZ, saved_signal);
    Program b(dir, {true});
    ASSERT_EQ(b.w.port.questions.size(), 1u);
    EXPECT_EQ(b.w.port.questions[0], kept_question(kept_time, false));
    EXPECT_EQ(drawing_of(b.w.form), kept_drawing);
}

// Where the first folder cannot be written, the copy is kept in the next that can, without a
// word; a copy kept there is offered at the next start, also once the first works again.
TEST(KeptCopy, TheCopyFallsBackToAFolderThatCanBeWritten)
{
    struct Case {
        const char* what;
        bool xdg, home, user;  // set, and in a file's place
        const char* lands;
    } cases[] = {
        {"HOME and XDG_STATE_HOME unset: the password database's home", false, false, false,
         "user/.local/state/trelvo"},
        {"both in a file's place: the password database's home", true, true, false, "user/.local/state/trelvo"},
        {"no home at all: the temporary folder", true, true, true, "tmp/trelvo-1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        write_bytes(dir / "file", "x");
        const std::string file = dir / "file", user = dir / "user", tmp = dir / "tmp", state = dir / "state";
        std::string drawing;
        {
            ScriptedWindow w;
            w.start();
            KeptCopy k(w.form, w.port,
                       kept_folder_paths(c.xdg ? file.c_str() : nullptr, c.home ? file.c_str() : nullptr,
                                         c.user ? file.c_str() : user.c_str(), tmp.c_str(), 1000));
            k.offer();
            w.form.SpeedButton1Click();
            w.form.SpeedButton4Click();
            pause(k);
            k.tell();
            EXPECT_TRUE(w.port.messages.empty());
            EXPECT_EQ(k.folder().folder(), dir / c.lands);
            drawing = drawing_of(w.form);
            // Killed: the copy stays where it was kept.
        }
        // The next start has its state folder back.
        ScriptedWindow w;
        w.start();
        w.port.answers = {true};
        KeptCopy k(w.form, w.port, kept_folder_paths(state.c_str(), user.c_str(), user.c_str(), tmp.c_str(), 1000));
        EXPECT_EQ(k.folder().folder(), state + "/trelvo");
        k.offer();
        EXPECT_EQ(w.port.questions.size(), 1u);
        EXPECT_EQ(drawing_of(w.form), drawing);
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
