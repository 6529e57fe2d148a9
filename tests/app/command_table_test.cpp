// Every command of the window in every state of the table, and long random sessions across
// the states, through the scripted port. After each command: nothing that no file holds was
// replaced without a Yes, a recording never ran over another picture, the lattice never
// changed without its question where something was lost, a refusal changed nothing and was
// said, and the keyboard is where the arrows reach the turtle.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "files/drawing_file.h"
#include "render/clicks.h"
#include "tests/support/scripted_window.h"
#include "tests/support/temp_folder.h"
#include "turtle/keys.h"

namespace trelvo {
namespace {

constexpr int kWidth = 421, kHeight = 387;

// A few files to load, of two lattices and both fineness, written around the window's centre.
struct Files {
    TempFolder folder;
    std::vector<std::string> pictures, recordings;

    explicit Files(const State& s)
    {
        const auto write = [&](const std::string& name, int model, int afstand, int steps) {
            Liste l;
            double x = s.midt_x, y = s.midt_y;
            for (int i = 0; i < steps; ++i) {
                opdat(l, trin, 0x0000FF, true, x, y, x + afstand, y, 0, 0, 1);
                x += afstand;
            }
            std::string bytes;
            files::gem_liste(bytes, model, afstand, s.midt_x, s.midt_y, l);
            write_file(folder / name, bytes);
            return folder / name;
        };
        pictures = {write("own.tb1", 1, 24, 3), write("fine.tb2", 2, 12, 2), write("empty.tb3", 3, 24, 0)};
        recordings = {write("tape.op1", 1, 24, 2), write("other.op3", 3, 12, 1)};
    }

    static void write_file(const std::string& path, const std::string& bytes)
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};

template <class T>
const T& pick(const std::vector<T>& v, std::mt19937& rng)
{
    return v[rng() % v.size()];
}

bool band_command(Command c) { return c >= Command::ReplayBack && c <= Command::ReplayClose; }

// Runs one command as its control, key or front end would. False for the one command that is
// not the window logic's (the kept drawing's offer belongs to the kept copy).
bool run(ScriptedWindow& w, Command c, const Files& f, std::mt19937& rng)
{
    TForm1& form = w.form;
    ScriptedPort& port = w.port;
    const std::string saved = f.folder / "saved";
    switch (c) {
    case Command::Forward: form.SpeedButton1Click(); break;
    case Command::Back: form.SpeedButton2Click(); break;
    case Command::TurnLeft: form.SpeedButton3Click(); break;
    case Command::TurnRight: form.SpeedButton4Click(); break;
    case Command::Arrows: form.AppMessage(WM_KEYDOWN, VK_LEFT + rng() % 4); break;
    case Command::CrawlOrFly: w.choose(Control::RadioGroup1, static_cast<int>(rng() % 2)); break;
    case Command::LineWidth: w.choose(Control::RadioGroup2, static_cast<int>(rng() % 2)); break;
    case Command::Fineness: w.choose(Control::RadioGroup3, static_cast<int>(rng() % 2)); break;
    case Command::LineColour: w.choose(Control::ColorGrid1, static_cast<int>(rng() % 16)); break;
    case Command::FillColour: w.choose(Control::ColorGrid2, static_cast<int>(rng() % 16)); break;
    case Command::Undo: form.Button1Click(); break;
    case Command::Redo: form.Gentag1Click(); break;
    case Command::Clear: form.Button2Click(); break;
    case Command::AreaClick:
        form.PaintBox1MouseUp(rng() % 2 ? MouseButton::Left : MouseButton::Right, static_cast<int>(rng() % kWidth),
                              static_cast<int>(rng() % kHeight));
        break;
    case Command::FillPointer: form.PaintBox1Enter(); break;
    case Command::StartRecording: form.SpeedButton7Click(); break;
    case Command::StopRecording: form.SpeedButton8Click(); break;
    case Command::PlayRecording: form.SpeedButton5Click(); break;
    case Command::DeleteRecording: form.SpeedButton6Click(); break;
    case Command::LoadRecording:
        port.file_answers = {pick(f.recordings, rng)};
        form.Gem1Click();
        break;
    case Command::SaveRecording:
        port.file_answers = {saved + ".op" + std::to_string(form.state().model)};
        form.Gemoptagelse1Click();
        break;
    case Command::LoadPicture:
        port.file_answers = {pick(f.pictures, rng)};
        form.Hentbillede1Click();
        break;
    case Command::SavePicture:
        port.file_answers = {saved + ".tb" + std::to_string(form.state().model)};
        form.Gembillede1Click();
        break;
    case Command::Print: form.Udskrivbillede1Click(); break;
    // The front end shows the class's pictures when the window's logic lets it.
    case Command::Gallery:
        if (form.Klassenstegninger1Click()) form.gallery_shown(true);
        break;
    case Command::Exit: form.Afslut1Click(); break;
    case Command::Copy: form.Kopierbilledetilklippebord1Click(); break;
    case Command::Describe: form.Beskrivbilledet1Click(); break;
    case Command::Lattice90: form.Kvadratgitter90grader1Click(); break;
    case Command::Lattice45: form.Kvadratgitter45grader1Click(); break;
    case Command::LatticeIsometric: form.Isometriskgitter1Click(); break;
    case Command::Help: form.Vejledning1Click(); break;
    case Command::WatchDrawing: form.Seetegningenblivetil1Click(); break;
    case Command::ReplayBack: form.Replay_back(); break;
    case Command::ReplayForward: form.Replay_forward(); break;
    case Command::ReplayPlay: form.Replay_play(); break;
    case Command::ReplaySlider: form.Replay_slider(static_cast<int>(rng() % 6)); break;
    case Command::ReplaySpeed: form.Replay_speed(static_cast<int>(rng() % 5)); break;
    case Command::ReplayKeys: form.Replay_key(pick(std::vector<unsigned>{VK_LEFT, VK_RIGHT, 36, 35, 32, 27}, rng)); break;
    case Command::ReplayTick: form.Replay_tick(); break;
    case Command::ReplayContinue: form.Replay_continue(); break;
    case Command::ReplayClose: form.Replay_close(); break;
    // The gallery closes as its tile is opened, in both front ends.
    case Command::WatchPicture:
        form.gallery_shown(false);
        form.watch_picture(pick(f.pictures, rng));
        break;
    case Command::DropFile:
    case Command::CommandLineFile: {
        std::vector<std::string> all = f.pictures;
        all.insert(all.end(), f.recordings.begin(), f.recordings.end());
        form.hent_fil(pick(all, rng));
        break;
    }
    case Command::KeptDrawing:
    case Command::Count: return false;
    }
    return true;
}

// What a command may change, taken before it runs.
struct Before {
    Situation now;
    Rule rule;
    Liste billede, optagelse;
    std::size_t gentag;
    double pos_x, pos_y, retning;
    std::int32_t model, afstand;
    bool unsaved_picture, unsaved_recording, watching;
    std::size_t spoken, questions;

    Before(ScriptedWindow& w, Command c)
        : now(w.form.situation()), rule(w.form.rule(c)), billede(w.state().billede),
          optagelse(w.state().optagelse), gentag(w.state().gentag_billede.trin.size()),
          pos_x(w.state().pos_x), pos_y(w.state().pos_y), retning(w.state().retning), model(w.state().model),
          afstand(w.state().afstand), unsaved_picture(w.form.unsaved(files::FilArt::billede)),
          unsaved_recording(w.form.unsaved(files::FilArt::optagelse)), watching(w.form.watching()),
          spoken(w.port.spoken.size()), questions(w.port.questions.size())
    {
    }
};

bool prefix_related(const Liste& a, const Liste& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
}

// Work that no file holds is gone: the list is not the old one carried on or taken back.
// Emptying counts too, except where undo or continuing from a step took it back (Gentag has
// it) and where the recorder's delete button does what it always did.
bool replaced(const Liste& before, const Liste& after, Command c, bool recording_list)
{
    // A new fineness rescales the work, it does not replace it.
    if (c == Command::Fineness) return false;
    if (!prefix_related(before, after)) return true;
    if (!after.empty() || before.empty()) return false;
    return c != Command::Undo && c != Command::ReplayContinue && !(recording_list && c == Command::DeleteRecording);
}

void check(ScriptedWindow& w, Command c, const Before& b, const std::string& where)
{
    SCOPED_TRACE(where + " " + command_id(c));
    const State& s = w.state();
    const bool asked = w.port.questions.size() > b.questions;
    const bool yes = asked && w.port.default_answer;

    if (b.rule == Rule::refused) {
        EXPECT_EQ(s.billede, b.billede);
        EXPECT_EQ(s.optagelse, b.optagelse);
        EXPECT_EQ(s.model, b.model);
        EXPECT_EQ(s.afstand, b.afstand);
        EXPECT_EQ(s.optager, b.now.recording);
        EXPECT_EQ(w.form.replay().open, b.now.replay);
        EXPECT_EQ(w.form.watching(), b.watching);
        EXPECT_FALSE(asked);
        // Refused, never silent; the timer and a band not shown have no one to tell.
        if (c != Command::ReplayTick && !(band_command(c) && !b.now.replay)) {
            EXPECT_GT(w.port.spoken.size(), b.spoken);
        }
        // A refused choice shows what is in force.
        if (c == Command::Fineness) {
            EXPECT_EQ(w.port.valgt(Control::RadioGroup3), s.afstand == 12 ? 1 : 0);
        }
    }

    // Nothing unsaved replaced without a Yes.
    if (b.unsaved_picture && replaced(b.billede, s.billede, c, false)) {
        EXPECT_TRUE(yes) << "the picture went";
    }
    if (b.unsaved_recording && replaced(b.optagelse, s.optagelse, c, true)) {
        EXPECT_TRUE(yes) << "the recording went";
    }

    // A recording is never joined to another picture: under it the picture and its lattice
    // stand still.
    if (b.now.recording) {
        EXPECT_EQ(s.billede, b.billede);
        EXPECT_EQ(s.model, b.model);
        EXPECT_EQ(s.afstand, b.afstand);
        if (s.optager && c != Command::DeleteRecording) {
            EXPECT_TRUE(prefix_related(b.optagelse, s.optagelse)) << "another recording under the recorder";
        }
    }

    // The lattice changes without its question only where nothing is lost by it.
    if (s.model != b.model && !yes) {
        EXPECT_FALSE(b.unsaved_picture || b.unsaved_recording);
        EXPECT_TRUE(b.billede.empty() || b.optagelse.empty());
    }

    // A picture only watched leaves the drawing as it was, redo part and turtle too.
    if (b.watching && c != Command::ReplayContinue && c != Command::DropFile && c != Command::CommandLineFile) {
        EXPECT_EQ(s.billede, b.billede);
        EXPECT_EQ(s.optagelse, b.optagelse);
        EXPECT_EQ(s.gentag_billede.trin.size(), b.gentag);
        EXPECT_EQ(s.model, b.model);
        EXPECT_EQ(s.afstand, b.afstand);
        EXPECT_EQ(s.pos_x, b.pos_x);
        EXPECT_EQ(s.pos_y, b.pos_y);
        EXPECT_EQ(s.retning, b.retning);
    }

    // Outside the band and the gallery the arrows reach the turtle.
    if (!w.form.replay().open && !w.form.situation().gallery) {
        EXPECT_TRUE(w.port.focus_on_area);
    }
    // And whatever is on the screen is what the shown list makes.
    if (!w.form.replay().open) {
        EXPECT_EQ(w.form.skaerm().pixels(), plain_screen(w.form).pixels());
    }
}

// The states of the table, each reached as a pupil reaches it, over some unsaved work.
enum class Start { empty, unsaved, saved, recording, replay, watching, gallery, gallery_over_replay };

void reach(ScriptedWindow& w, Start start, const Files& f)
{
    std::mt19937 rng(7);
    w.start(kWidth, kHeight);
    if (start == Start::empty) return;
    w.form.SpeedButton1Click();
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    w.form.PaintBox1MouseUp(MouseButton::Right, 30, 30);
    w.form.Button1Click();  // something for Gentag
    w.form.SpeedButton7Click();
    w.form.SpeedButton1Click();
    w.form.SpeedButton8Click();
    switch (start) {
    case Start::saved:
        run(w, Command::SavePicture, f, rng);
        run(w, Command::SaveRecording, f, rng);
        break;
    case Start::recording:
        w.form.SpeedButton7Click();
        w.form.SpeedButton3Click();
        break;
    case Start::replay: w.form.Seetegningenblivetil1Click(); break;
    case Start::watching: w.form.watch_picture(f.pictures[1]); break;
    case Start::gallery: run(w, Command::Gallery, f, rng); break;
    case Start::gallery_over_replay:
        w.form.watch_picture(f.pictures[1]);
        run(w, Command::Gallery, f, rng);
        break;
    default: break;
    }
    w.port.spoken.clear();
    w.port.questions.clear();
}

TEST(CommandTable, EveryCommandInEveryStateKeepsTheRules)
{
    const std::pair<Start, const char*> starts[] = {
        {Start::empty, "empty"},         {Start::unsaved, "unsaved"},   {Start::saved, "saved"},
        {Start::recording, "recording"}, {Start::replay, "replay"},     {Start::watching, "watching"},
        {Start::gallery, "gallery"},     {Start::gallery_over_replay, "gallery over replay"},
    };
    ScriptedWindow first;
    first.start(kWidth, kHeight);
    const Files f(first.state());
    int not_the_windows = 0;
    for (const auto& [start, name] : starts) {
        for (bool answer : {false, true}) {
            for (std::size_t i = 0; i < static_cast<std::size_t>(Command::Count); ++i) {
                const auto c = static_cast<Command>(i);
                ScriptedWindow v;
                reach(v, start, f);
                v.port.default_answer = answer;
                std::mt19937 rng(static_cast<unsigned>(i));
                const Before b(v, c);
                if (!run(v, c, f, rng)) {
                    ++not_the_windows;
                    continue;
                }
                check(v, c, b, std::string(name) + (answer ? " yes" : " no"));
            }
        }
    }
    // Only the kept drawing's offer is not the window's own handler.
    EXPECT_EQ(not_the_windows, 2 * 8);
}

// While a box waits for its answer, whatever reaches the window is refused and said, and
// changes nothing: a timer's tick, a key, a drop.
TEST(CommandTable, NothingRunsUnderAnOpenBox)
{
    ScriptedWindow first;
    first.start(kWidth, kHeight);
    const Files f(first.state());
    for (std::size_t i = 0; i < static_cast<std::size_t>(Command::Count); ++i) {
        const auto c = static_cast<Command>(i);
        if (c == Command::KeptDrawing) continue;
        ScriptedWindow w;
        reach(w, Start::unsaved, f);
        std::mt19937 rng(static_cast<unsigned>(i));
        w.port.while_asking = [&] {
            const Before b(w, c);
            EXPECT_TRUE(b.now.box);
            EXPECT_EQ(b.rule, Rule::refused);
            run(w, c, f, rng);
            check(w, c, b, "box");
        };
        w.form.Button2Click();  // Rens asks; the pupil answers No
        EXPECT_FALSE(w.port.while_asking);
    }
}

TEST(CommandTable, RandomSessionsAcrossTheStates)
{
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        ScriptedWindow w;
        w.start(kWidth, kHeight);
        const Files f(w.state());
        std::mt19937 rng(seed);
        // Drawing commands come more often, so the lists grow between the loads and clears.
        std::vector<Command> deck;
        for (std::size_t i = 0; i < static_cast<std::size_t>(Command::Count); ++i)
            if (static_cast<Command>(i) != Command::KeptDrawing) deck.push_back(static_cast<Command>(i));
        for (Command c : {Command::Forward, Command::Arrows, Command::TurnRight, Command::AreaClick, Command::Forward})
            deck.insert(deck.end(), 3, c);
        for (int step = 0; step < 400; ++step) {
            // The gallery is closed now and then without a picture opened.
            if (w.form.situation().gallery && rng() % 3 == 0) w.form.gallery_shown(false);
            const Command c = pick(deck, rng);
            w.port.default_answer = rng() % 2 == 0;
            const Before b(w, c);
            run(w, c, f, rng);
            check(w, c, b, "seed " + std::to_string(seed) + " step " + std::to_string(step));
            if (testing::Test::HasFailure()) return;
        }
    }
}

// A picture of the class's opened over a pupil's unsaved drawing: watched, then closed, the
// drawing is back as it was; continued from, it becomes the drawing only after a Yes, with
// the lattice question where the recording would go.
TEST(CommandTable, APictureWatchedLeavesTheDrawingUntilContinued)
{
    ScriptedWindow first;
    first.start(kWidth, kHeight);
    const Files f(first.state());
    ScriptedWindow w;
    reach(w, Start::unsaved, f);
    const State before = w.state();
    const raster::Canvas shown = w.form.skaerm();

    ASSERT_TRUE(w.form.watch_picture(f.pictures[1]));  // model 2, fine
    EXPECT_TRUE(w.form.replay().open);
    EXPECT_TRUE(w.port.questions.empty());
    EXPECT_EQ(w.form.replay().steps, 2u);
    w.form.Replay_close();
    EXPECT_EQ(w.state().billede, before.billede);
    EXPECT_EQ(w.state().gentag_billede.handlinger, before.gentag_billede.handlinger);
    EXPECT_EQ(w.state().model, 1);
    EXPECT_EQ(w.state().afstand, 24);
    EXPECT_EQ(w.form.skaerm().pixels(), shown.pixels());
    EXPECT_TRUE(w.port.focus_on_area);

    // Continued: the drawing's question first; No keeps the view open and the drawing.
    w.form.watch_picture(f.pictures[1]);
    w.form.Replay_forward();
    w.port.answers = {false};
    w.form.Replay_continue();
    EXPECT_EQ(w.port.questions.size(), 1u);
    EXPECT_TRUE(w.form.watching());
    EXPECT_EQ(w.state().billede, before.billede);
    // Yes, then Yes to the lattice, which would take the recording with it.
    w.port.answers = {true, true};
    w.form.Replay_continue();
    ASSERT_EQ(w.port.questions.size(), 3u);
    EXPECT_EQ(w.port.questions[2], "Ønsker du at skifte model (en evt. båndoptagelse slettes)");
    EXPECT_FALSE(w.form.replay().open);
    EXPECT_EQ(w.state().model, 2);
    EXPECT_EQ(w.state().afstand, 12);
    EXPECT_EQ(w.state().billede.size(), 1u);
    EXPECT_EQ(w.state().gentag_billede.trin.size(), 1u);
    EXPECT_TRUE(w.state().optagelse.empty());
    EXPECT_EQ(w.port.valgt(Control::RadioGroup3), 1);
}

// A file opened in an empty window takes its lattice without a question: there is nothing
// to lose (trelvo --replay of a .tb2 at the start).
TEST(CommandTable, AFileInAnEmptyWindowTakesItsLatticeUnasked)
{
    ScriptedWindow w;
    w.start(kWidth, kHeight);
    const Files f(w.state());
    EXPECT_TRUE(w.form.hent_fil(f.pictures[1]));
    EXPECT_TRUE(w.port.questions.empty());
    EXPECT_EQ(w.state().model, 2);
    EXPECT_EQ(w.state().billede.size(), 2u);
    // Loaded, it is saved work: another file replaces it without a question too.
    EXPECT_FALSE(w.form.unsaved(files::FilArt::billede));
    w.form.SpeedButton1Click();
    EXPECT_TRUE(w.form.unsaved(files::FilArt::billede));
    w.form.Button1Click();
    EXPECT_FALSE(w.form.unsaved(files::FilArt::billede));
}

// While recording the gallery, every load and the band are refused by the handlers
// themselves, and said; the controls show it too.
TEST(CommandTable, WhileRecordingTheLoadsAreRefusedAndSaid)
{
    ScriptedWindow first;
    first.start(kWidth, kHeight);
    const Files f(first.state());
    ScriptedWindow w;
    reach(w, Start::recording, f);
    EXPECT_FALSE(w.port.enabled[Control::Klassenstegninger1]);
    EXPECT_FALSE(w.port.enabled[Control::Hentbillede1]);
    EXPECT_FALSE(w.port.enabled[Control::Model1]);
    EXPECT_TRUE(w.port.enabled[Control::Kopierbilledetilklippebord1]);
    EXPECT_FALSE(w.form.Klassenstegninger1Click());
    EXPECT_FALSE(w.form.watch_picture(f.pictures[0]));
    EXPECT_FALSE(w.form.hent_fil(f.pictures[0]));
    w.port.file_answers = {f.pictures[0]};
    w.form.Hentbillede1Click();
    EXPECT_TRUE(w.port.file_dialogs.empty());
    ASSERT_EQ(w.port.spoken.size(), 4u);
    for (const std::string& said : w.port.spoken) EXPECT_EQ(said, "Ikke mens der optages.");
    w.form.SpeedButton8Click();
    EXPECT_TRUE(w.port.enabled[Control::Klassenstegninger1]);
    EXPECT_TRUE(w.port.enabled[Control::Model1]);
}

TEST(CommandTable, IdsNameEachCommandOnce)
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(Command::Count); ++i) {
        const auto c = static_cast<Command>(i);
        EXPECT_EQ(command_by_id(command_id(c)), c) << command_id(c);
    }
    EXPECT_FALSE(command_by_id("Gem2"));
}

}  // namespace
}  // namespace trelvo
