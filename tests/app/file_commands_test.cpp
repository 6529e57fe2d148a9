// The four file commands and loading by name, through the scripted port with real files in
// a temporary folder.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/drawing_file.h"
#include "render/clicks.h"
#include "tests/support/describe.h"
#include "tests/support/scripted_window.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

// kFilType is the Danish text 35. It is the whole message when a name is refused and the first
// line when a file's content or its opening fails.
const std::string kFilType = "Fil type !";
const std::string kSkiftForBillede = "Ønsker du at skifte  model (en evt. båndoptagelse slettes)";
const std::string kSkiftForOptagelse = "Ønsker du at skifte  model (en evt. tegning slettes)";
// The save filter has six entries. Pictures of model m are at index m, and recordings of model m
// at index m + 3, so a model 2 recording gives 5.
const std::string kGemFilter =
    "Billede model1|*.tb1|Billede model2|*.tb2|Billede model3|*.tb3|"
    "Opt. model1|*.op1|Opt. model2|*.op2|Opt. model3|*.op3";

// The window after a few steps, a turn and a fill, with a recording of two steps.
void draw_something(ScriptedWindow& w)
{
    // The recording is written straight into the list with opdat. Its first step goes up from the
    // centre to (210, 170), and its second goes right to (234, 170), one coarse step of 24 each.
    w.form.SpeedButton1Click();
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    w.choose(Control::ColorGrid2, 9);
    w.form.PaintBox1MouseUp(MouseButton::Right, 30, 30);
    w.form.SpeedButton3Click();
    w.form.SpeedButton1Click();
    opdat(w.state().optagelse, trin, 0, true, 210, 194, 210, 170, -90, -90, 1);
    opdat(w.state().optagelse, trin, 0, true, 210, 170, 234, 170, 0, 0, 1);
}

// A file's bytes for a list given relative to the centre (210, 194) of the scripted window.
std::string file_of(int model, int afstand, const Liste& around_centre)
{
    std::string out;
    // The centre given here matches the scripted window's, so a file made this way loads back with
    // the same coordinates.
    files::gem_liste(out, model, afstand, 210, 194, around_centre);
    return out;
}

Liste two_steps()
{
    Liste l;
    // Each step is 48 pixels, two coarse steps: right to (258, 194), then up to (258, 146) with
    // heading -90. The load tests expect the turtle to stop there.
    opdat(l, trin, 0x0000FF, true, 210, 194, 258, 194, 0, 0, 3);
    opdat(l, trin, 0x0000FF, true, 258, 194, 258, 146, -90, -90, 3);
    return l;
}

TEST(FileDialogs, EachCommandSetsUpItsDialogForTheModel)
{
    ScriptedWindow w;
    w.start();
    // skift_model(2) makes the save dialogs preset *.tb2 or *.op2 and choose filter index 2 or 5.
    // The later change to model 3 gives index 6.
    w.form.skift_model(2);
    w.form.Gembillede1Click();
    w.form.Gemoptagelse1Click();
    w.form.Hentbillede1Click();
    // Gem1Click opens the dialog titled "Hent optagelse" with filter index 2. Like the picture
    // load, it presets no name and no extension.
    w.form.Gem1Click();
    w.form.skift_model(3);
    w.form.Gemoptagelse1Click();

    struct Expected {
        bool save;
        std::string title, filter;
        int index;
        std::string preset, extension;
    };
    const Expected expected[] = {
        {true, "Gem billede", kGemFilter, 2, "*.tb2", "tb2"},
        {true, "Gem optagelse", kGemFilter, 5, "*.op2", "op2"},
        {false, "Hent billede", "Billede |*.tb*|Optagelse|*.op*", 1, "", ""},
        {false, "Hent optagelse", "Billede |*.tb*|Optagelse|*.op*", 2, "", ""},
        {true, "Gem optagelse", kGemFilter, 6, "*.op3", "op3"},
    };
    ASSERT_EQ(w.port.file_dialogs.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& d = w.port.file_dialogs[i];
        EXPECT_EQ(d.save, expected[i].save);
        EXPECT_EQ(d.valg.titel, expected[i].title);
        EXPECT_EQ(d.valg.filter, expected[i].filter);
        EXPECT_EQ(d.valg.filter_indeks, expected[i].index);
        EXPECT_EQ(d.valg.filnavn, expected[i].preset);
        EXPECT_EQ(d.valg.standard_endelse, expected[i].extension);
    }
    // Every dialog was cancelled: nothing was said, nothing was written.
    EXPECT_TRUE(w.port.messages.empty());
}

TEST(SaveCommands, NamesAreCheckedAgainstKindAndModelBeforeAnythingIsWritten)
{
    struct Case {
        void (TForm1::*command)();
        const char* name;
        bool saved;
    };
    // At model 2, only "hus.tb2" for a picture and "hus.op2" for a recording are accepted. A wrong
    // digit, a capital extension, the other kind or no extension at all each gets text 35.
    const Case cases[] = {
        {&TForm1::Gembillede1Click, "hus.tb2", true},
        {&TForm1::Gembillede1Click, "hus.tb1", false},
        {&TForm1::Gembillede1Click, "hus.TB2", false},
        {&TForm1::Gembillede1Click, "hus.op2", false},
        {&TForm1::Gembillede1Click, "hus", false},
        {&TForm1::Gemoptagelse1Click, "hus.op2", true},
        {&TForm1::Gemoptagelse1Click, "hus.tb2", false},
        {&TForm1::Gemoptagelse1Click, "hus.op3", false},
    };
    for (const Case& c : cases) {
        // Each name is tried with and without an existing file, to check that a refused name
        // leaves an old file in place.
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (existing ? " over an existing file" : ""));
            TempFolder dir;
            ScriptedWindow w;
            w.start();
            w.form.skift_model(2);
            draw_something(w);
            if (existing) write_bytes(dir / c.name, "old");
            const std::string state = describe(w.state());
            const raster::Canvas screen = w.form.skaerm();

            // file_answers is what the scripted save dialog returns as the chosen name.
            w.port.file_answers = {dir / c.name};
            (w.form.*c.command)();

            const bool picture = c.command == &TForm1::Gembillede1Click;
            const Liste& list = picture ? w.state().billede : w.state().optagelse;
            if (c.saved) {
                EXPECT_TRUE(w.port.messages.empty());
                // The written bytes must equal the format's encoding of the current state and
                // list.
                EXPECT_EQ(read_bytes(dir / c.name), files::gem_liste(w.state(), list));
            } else {
                EXPECT_EQ(w.port.messages, std::vector<std::string>{kFilType});
                EXPECT_EQ(read_bytes(dir / c.name),
                          existing ? std::optional<std::string>("old") : std::nullopt);
            }
            // The folder holds one file exactly when one was there before or the save went
            // through.
            EXPECT_EQ(dir.names().size(), existing || c.saved ? 1u : 0u);
            // Saving changes nothing but the file.
            EXPECT_EQ(describe(w.state()), state);
            EXPECT_EQ(pixel_difference(screen, w.form.skaerm()), "");
        }
    }
}

TEST(SaveCommands, AnEmptyRecordingSavesItsTwoHeaderLines)
{
    TempFolder dir;
    ScriptedWindow w;
    w.start();
    w.form.skift_model(3);
    w.choose(Control::RadioGroup3, 1);
    w.port.file_answers = {dir / "tom.op3"};
    w.form.Gemoptagelse1Click();
    // An empty recording still writes its header: the model, then the spacing, each ended by CR
    // LF.
    EXPECT_EQ(read_bytes(dir / "tom.op3"), "3\r\n12\r\n");
}

TEST(SaveCommands, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    // The folder gives way to a file of the same name: a failure that no permission of root
    // can get past. The name passes the check, so it is the save itself that fails. And the
    // dialog's filter "*.tb1", which ends like a picture's name, is never made a file.
    TempFolder dir;
    ScriptedWindow w;
    w.start();
    draw_something(w);
    write_bytes(dir / "hus.tb1", "old picture");
    write_bytes(dir / "mappe", "not a folder");
    const auto before = dir.names();

    // The three names are a path through a plain file, a name ending in "/" and a wildcard. All
    // three must fail, each with its own message.
    w.port.file_answers = {dir / "mappe/hus.tb1", dir / "hus.tb1/", dir / "*.tb1"};
    w.form.Gembillede1Click();
    w.form.Gembillede1Click();
    w.form.Gembillede1Click();

    // The second name fails the name check (it ends in "/"), so text 35 says all there is.
    EXPECT_EQ(w.port.messages,
              (std::vector<std::string>{kFilType + "\n" + (dir / "mappe/hus.tb1") + ": mappen findes ikke",
                                        kFilType,
                                        kFilType + "\n" + (dir / "*.tb1") +
                                            ": et navn med * eller ? er et filter, ikke en fil"}));
    // The old picture must still hold its bytes, and the folder must hold the same names as
    // before.
    EXPECT_EQ(read_bytes(dir / "hus.tb1"), "old picture");
    EXPECT_EQ(dir.names(), before);
}

// What the scripted window looks like before each load: a picture and a recording.
void prepare(ScriptedWindow& w, int model = 1, int afstand = 24)
{
    w.start();
    if (model != 1) w.form.skift_model(model);
    draw_something(w);
    // The fine spacing is chosen after drawing, so the picture and recording are drawn at the
    // coarse spacing of 24.
    if (afstand == 12) w.choose(Control::RadioGroup3, 1);
}

TEST(LoadCommands, ModelsSpacingsAndTheTurtleFollowTheFile)
{
    const Liste steps = two_steps();
    Liste header_only;

    // Picture of model 1 in a file named .tb3: the name's digit only has to be 1, 2 or 3.
    {
        TempFolder dir;
        ScriptedWindow w;
        prepare(w);
        const Liste recording = w.state().optagelse;
        // The file says model 1 but is named .tb3. Loading checks only that the digit is 1, 2 or
        // 3, while saving wants the current model's digit.
        write_bytes(dir / "hus.tb3", file_of(1, 24, steps));
        w.port.file_answers = {dir / "hus.tb3"};
        w.form.Hentbillede1Click();
        EXPECT_TRUE(w.port.questions.empty());
        EXPECT_TRUE(w.port.messages.empty());
        EXPECT_EQ(describe(w.state().billede), describe(steps));
        EXPECT_EQ(describe(w.state().optagelse), describe(recording));
        // After a load, the turtle stands where the last action ended, (258, 146), with that
        // action's heading.
        EXPECT_EQ(w.state().pos_x, 258.0);
        EXPECT_EQ(w.state().pos_y, 146.0);
        EXPECT_EQ(w.state().retning, -90.0);
        // The screen shows the loaded picture, as a repaint from the list would.
        const raster::Canvas shown = w.form.skaerm();
        w.form.PaintBox1Paint();
        EXPECT_EQ(pixel_difference(w.form.skaerm(), shown), "");
        // (234, 194) is halfway along the first step, so it has the step's colour.
        EXPECT_EQ(shown.get_pixel(234, 194), 0x0000FFu);
    }
    // Model 2 under model 1, answered No: the refusal line, and nothing changes.
    {
        TempFolder dir;
        ScriptedWindow w;
        prepare(w);
        const std::string state = describe(w.state());
        const raster::Canvas screen = w.form.skaerm();
        // The file says model 2 at spacing 12, while the window is at model 1. Answering No leaves
        // everything, including the spacing control at index 0.
        write_bytes(dir / "hus.tb2", file_of(2, 12, steps));
        w.port.file_answers = {dir / "hus.tb2"};
        w.port.answers = {false};
        w.form.Hentbillede1Click();
        EXPECT_EQ(w.port.questions, std::vector<std::string>{kSkiftForBillede});
        EXPECT_EQ(w.port.messages,
                  std::vector<std::string>{
                      "Billedet er lavet i Kvadratgitter(45) og kan ikke benyttes i Kvadratgitter(90)"});
        EXPECT_EQ(describe(w.state()), state);
        EXPECT_EQ(pixel_difference(screen, w.form.skaerm()), "");
        EXPECT_EQ(w.port.valgt(Control::RadioGroup3), 0);
    }
    // The same answered Yes: model 2, both lists emptied, the picture loaded, fine spacing.
    {
        TempFolder dir;
        ScriptedWindow w;
        prepare(w);
        write_bytes(dir / "hus.tb2", file_of(2, 12, steps));
        w.port.file_answers = {dir / "hus.tb2"};
        w.port.answers = {true};
        w.form.Hentbillede1Click();
        EXPECT_EQ(w.state().model, 2);
        EXPECT_EQ(w.state().afstand, 12);
        EXPECT_EQ(w.port.valgt(Control::RadioGroup3), 1);
        EXPECT_TRUE(w.state().optagelse.empty());
        // The file's coordinates as they stand: no rescaling for the new spacing.
        EXPECT_EQ(describe(w.state().billede), describe(steps));
        EXPECT_EQ(w.state().pos_x, 258.0);
    }
    // A header-only picture, same model: the picture empties, the turtle stays.
    {
        TempFolder dir;
        ScriptedWindow w;
        prepare(w);
        // A file with only a header gives an empty picture. The turtle keeps its place and
        // heading, and a fresh window set the same way must paint the same pixels.
        const double x = w.state().pos_x, y = w.state().pos_y, r = w.state().retning;
        write_bytes(dir / "tom.tb1", file_of(1, 24, header_only));
        w.port.file_answers = {dir / "tom.tb1"};
        w.form.Hentbillede1Click();
        EXPECT_TRUE(w.state().billede.empty());
        EXPECT_EQ(w.state().pos_x, x);
        EXPECT_EQ(w.state().pos_y, y);
        EXPECT_EQ(w.state().retning, r);
        ScriptedWindow fresh;
        fresh.start();
        fresh.state().pos_x = x;
        fresh.state().pos_y = y;
        fresh.state().retning = r;
        fresh.form.PaintBox1Paint();
        EXPECT_EQ(pixel_difference(fresh.form.skaerm(), w.form.skaerm()), "");
    }
}

TEST(LoadCommands, ARecordingTakesTheSpacingInForceAndLeavesTheScreen)
{
    const Liste steps = two_steps();
    Liste halved = steps;
    for (handling& h : halved) {
        // The offset from the centre is halved: (258, 194) becomes (234, 194) and (258, 146)
        // becomes (234, 170). This is the same list at spacing 12.
        h.x1 = (h.x1 - 210) / 2 + 210;
        h.y1 = (h.y1 - 194) / 2 + 194;
        h.x2 = (h.x2 - 210) / 2 + 210;
        h.y2 = (h.y2 - 194) / 2 + 194;
    }
    struct Case {
        const char* what;
        int file_afstand, afstand;
        const Liste& in_file;
        const Liste& expected;
    };
    // A loaded recording is scaled from the file's spacing to the one in force. From 24 under 12
    // it is halved, and from 12 under 24 it is doubled back to steps.
    const Case cases[] = {
        {"coarse recording under fine spacing", 24, 12, steps, halved},
        {"coarse recording, coarse spacing", 24, 24, steps, steps},
        {"fine recording, fine spacing", 12, 12, halved, halved},
        {"fine recording under coarse spacing", 12, 24, halved, steps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        ScriptedWindow w;
        prepare(w, 1, c.afstand);
        const std::string picture = describe(w.state().billede);
        const raster::Canvas screen = w.form.skaerm();
        const double x = w.state().pos_x;
        write_bytes(dir / "opt.op1", file_of(1, c.file_afstand, c.in_file));
        w.port.file_answers = {dir / "opt.op1"};
        // Gem1Click loads a recording. It must leave the picture, the turtle's place and the
        // screen as they were.
        w.form.Gem1Click();
        EXPECT_TRUE(w.port.messages.empty());
        EXPECT_EQ(describe(w.state().optagelse), describe(c.expected));
        EXPECT_EQ(w.state().afstand, c.afstand);
        EXPECT_EQ(describe(w.state().billede), picture);
        EXPECT_EQ(w.state().pos_x, x);
        EXPECT_EQ(pixel_difference(screen, w.form.skaerm()), "");
    }

    // A recording of another model asks its own question; Yes switches and clears.
    TempFolder dir;
    ScriptedWindow w;
    prepare(w);
    write_bytes(dir / "opt.op3", file_of(3, 24, steps));
    w.port.file_answers = {dir / "opt.op3"};
    w.port.answers = {true};
    // The file is at model 3 and spacing 24 under model 1, and the answer is Yes. The model
    // switches, the picture is cleared, and the recording comes in at its own coordinates.
    w.form.Gem1Click();
    EXPECT_EQ(w.port.questions, std::vector<std::string>{kSkiftForOptagelse});
    EXPECT_EQ(w.state().model, 3);
    EXPECT_TRUE(w.state().billede.empty());
    EXPECT_EQ(describe(w.state().optagelse), describe(steps));
}

TEST(LoadCommands, AKeptRecordingFollowsALoadedPicturesSpacing)
{
    TempFolder dir;
    ScriptedWindow w;
    w.start();
    draw_something(w);
    Liste expected = w.state().optagelse;
    // Halving around the centre turns (210, 194) -> (210, 170) into (210, 194) -> (210, 182), and
    // (210, 170) -> (234, 170) into (210, 182) -> (222, 182).
    for (handling& h : expected) {
        h.x1 = (h.x1 - 210) / 2 + 210;
        h.y1 = (h.y1 - 194) / 2 + 194;
        h.x2 = (h.x2 - 210) / 2 + 210;
        h.y2 = (h.y2 - 194) / 2 + 194;
    }
    const Liste coarse = w.state().optagelse;
    write_bytes(dir / "fin.tb1", file_of(1, 12, two_steps()));
    write_bytes(dir / "grov.tb1", file_of(1, 24, two_steps()));
    w.port.file_answers = {dir / "fin.tb1", dir / "grov.tb1"};

    // Loading the fine picture halves the kept recording. Loading the coarse one after it brings
    // the recording back to its first coordinates.
    w.form.Hentbillede1Click();
    EXPECT_EQ(describe(w.state().optagelse), describe(expected));
    w.form.Hentbillede1Click();
    EXPECT_EQ(describe(w.state().optagelse), describe(coarse));
}

TEST(LoadCommands, ARefusedFileChangesNothingAnywhere)
{
    const std::string good = file_of(2, 24, two_steps());
    const std::string linje = ": ikke en Trelvo-fil (linje ";
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;   // empty: no file is made here (the fixture may make one)
        bool recording;
        std::string reason;  // the second line after the name; empty: text 35 alone
    };
    const Case cases[] = {
        {"a value that is no number", "hus.tb1", "1\r\n24\r\n1\r\n0\r\n1\r\n1\r\nabc\r\n", false, linje + "7)"},
        {"a model that does not exist", "hus.tb1", "7\r\n24\r\n", false, linje + "1)"},
        {"a spacing that does not exist", "hus.op1", "1\r\n0\r\n", true, linje + "2)"},
        {"an empty file", "hus.tb1", "\r\n", false, linje + "2)"},
        {"an action cut off", "hus.tb2", good.substr(0, good.size() - 30), false, linje + "21)"},
        {"the last number cut", "hus.tb2", good.substr(0, good.size() - 5), false, linje + "22)"},
        {"a real beyond every double", "hus.op2",
         "2\r\n24\r\n1\r\n0\r\n1\r\n1\r\n1e999\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", true, linje + "7)"},
        {"zeros", "nul.tb1", std::string(1 << 20, '\0'), false, linje + "1)"},
        {"a wrong kind", "hus.op2", good, false, ""},
        {"a wrong digit", "hus.tb4", good, false, ""},
        {"letter case", "hus.TB2", good, false, ""},
        {"no such file", "borte.tb2", "", false, ": filen findes ikke"},
        {"a folder by the name", "mappe.op1", "", true, ": en mappe"},
        {"a pipe by the name", "roer.tb1", "", false, ": ikke en almindelig fil"},
        {"an endless device behind a link", "nul.op3", "", true, ": ikke en almindelig fil"},
        {"a sparse 100 GB file with a header", "stor.tb1", "", false, ": for stor"},
        {"a sparse 100 GB file of zeros", "stor.op1", "", true, ": for stor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        if (!c.bytes.empty()) write_bytes(dir / c.name, c.bytes);
        // Every case gets the same fixtures: a folder, a named pipe, a link to an endless device,
        // and two files made 100 GB by truncate, which leaves them sparse. A case that writes
        // bytes under one of these names replaces that fixture first.
        std::filesystem::create_directory(dir.path() / "mappe.op1");
        ASSERT_EQ(::mkfifo((dir / "roer.tb1").c_str(), 0644), 0);
        std::filesystem::create_symlink("/dev/zero", dir.path() / "nul.op3");
        write_bytes(dir / "stor.tb1", "1\r\n24\r\n");
        ASSERT_EQ(::truncate((dir / "stor.tb1").c_str(), off_t{100} * 1000 * 1000 * 1000), 0);
        write_bytes(dir / "stor.op1", "");
        ASSERT_EQ(::truncate((dir / "stor.op1").c_str(), off_t{100} * 1000 * 1000 * 1000), 0);
        ScriptedWindow w;
        prepare(w);
        // The Yes is queued so that a model question, if asked, would go ahead. The check below
        // then shows the refusal comes before any question.
        w.port.answers = {true};
        const std::string state = describe(w.state());
        const raster::Canvas screen = w.form.skaerm();
        const raster::Canvas bitmap = w.form.bitmap();
        const int shown = w.port.screen_shown;

        w.port.file_answers = {dir / c.name};
        if (c.recording) {
            w.form.Gem1Click();
        } else {
            w.form.Hentbillede1Click();
        }

        // A refused name gives text 35 alone. Any other refusal adds a line with the full path and
        // its reason.
        const std::string message = c.reason.empty() ? kFilType : kFilType + "\n" + (dir / c.name) + c.reason;
        EXPECT_EQ(w.port.messages, std::vector<std::string>{message});
        EXPECT_TRUE(w.port.questions.empty());  // never asked about a file that cannot be used
        EXPECT_EQ(describe(w.state()), state);
        EXPECT_EQ(w.port.valgt(Control::RadioGroup3), 0);
        EXPECT_EQ(pixel_difference(screen, w.form.skaerm()), "");
        EXPECT_EQ(pixel_difference(bitmap, w.form.bitmap()), "");
        // A refused file must not redraw anything, so the count of screens shown stays the same.
        EXPECT_EQ(w.port.screen_shown, shown);
        if (!c.bytes.empty()) {
            EXPECT_EQ(read_bytes(dir / c.name), c.bytes);
        }
    }
}

// A large picture loads in stretches: the window hears how far it has come and may stop the
// reading, which changes nothing and says nothing; the rebuild after it cannot be stopped.
TEST(LoadCommands, ALongLoadPausesAndAStopWhileReadingChangesNothing)
{
    Liste l;
    // 10,000 one-pixel steps give a file large enough to be read in several stretches.
    for (int i = 0; i < 10'000; ++i) opdat(l, trin, 0x00FF00, true, 210 + i % 7, 194, 211 + i % 7, 195, -45, -45, 1);
    TempFolder dir;
    write_bytes(dir / "stor.tb1", file_of(1, 24, l));

    ScriptedWindow whole;
    prepare(whole);
    whole.port.file_answers = {dir / "stor.tb1"};
    whole.form.Hentbillede1Click();
    EXPECT_EQ(whole.state().billede.size(), l.size());
    // Each pause reports andel, the share done, which never falls and never passes 1. The first
    // pause may be stopped, and the last, during the rebuild, may not.
    const auto& p = whole.port.pauses;
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(p.front().kan_afbrydes);
    EXPECT_FALSE(p.back().kan_afbrydes);
    for (std::size_t i = 1; i < p.size(); ++i) {
        EXPECT_LE(p[i - 1].andel, p[i].andel) << i;
        EXPECT_LE(p[i].andel, 1.0) << i;
    }
    // Once the reading is over, a stop is not heeded: the same load.
    ScriptedWindow late;
    prepare(late);
    // The port asks to stop even at pauses that cannot be stopped. The load must still end exactly
    // as the uninterrupted one.
    late.port.stop_where_unstoppable = true;
    late.port.file_answers = {dir / "stor.tb1"};
    late.form.Hentbillede1Click();
    EXPECT_TRUE(std::any_of(late.port.pauses.begin(), late.port.pauses.end(),
                            [](const ScriptedPort::Pause& q) { return !q.kan_afbrydes; }));
    EXPECT_EQ(describe(late.state()), describe(whole.state()));
    EXPECT_EQ(pixel_difference(late.form.skaerm(), whole.form.skaerm()), "");

    ScriptedWindow stopped;
    prepare(stopped);
    const std::string state = describe(stopped.state());
    const raster::Canvas screen = stopped.form.skaerm();
    const int shown = stopped.port.screen_shown;
    // stop_at = 0 stops at the first pause. No second pause follows, and state, screen and
    // messages stay untouched.
    stopped.port.stop_at = 0;
    stopped.port.file_answers = {dir / "stor.tb1"};
    stopped.form.Hentbillede1Click();
    EXPECT_EQ(stopped.port.pauses.size(), 1u);
    EXPECT_TRUE(stopped.port.messages.empty());
    EXPECT_TRUE(stopped.port.questions.empty());
    EXPECT_EQ(describe(stopped.state()), state);
    EXPECT_EQ(pixel_difference(screen, stopped.form.skaerm()), "");
    EXPECT_EQ(stopped.port.screen_shown, shown);
}

TEST(LoadCommands, TheReasonIsGivenInTheLanguageOfTheTexts)
{
    TempFolder dir;
    ScriptedWindow w;
    w.start();
    w.state().tekster[31] = "engelsk";
    w.state().tekster[35] = "Wrong file type!";
    write_bytes(dir / "hus.tb1", "1\r\nx\r\n");
    w.form.hent_fil(dir / "hus.tb1");
    w.form.hent_fil(dir / "borte.tb1");
    EXPECT_EQ(w.port.messages,
              (std::vector<std::string>{"Wrong file type!\n" + (dir / "hus.tb1") + ": not a Trelvo file (line 2)",
                                        "Wrong file type!\n" + (dir / "borte.tb1") + ": no such file"}));

    // The question before a file of another lattice is not among the 40 texts, and is English too.
    w.port.messages.clear();
    write_bytes(dir / "hus.tb2", file_of(2, 24, two_steps()));
    write_bytes(dir / "hus.op3", file_of(3, 24, two_steps()));
    // Both files are of another model than 1, so each asks its question. Both are answered No, and
    // the model stays 1.
    w.port.answers = {false, false};
    w.form.hent_fil(dir / "hus.tb2");
    w.form.hent_fil(dir / "hus.op3");
    EXPECT_EQ(w.port.questions,
              (std::vector<std::string>{"Do you want to change the lattice? (any recording will be deleted)",
                                        "Do you want to change the lattice? (any drawing will be deleted)"}));
    EXPECT_EQ(w.state().model, 1);
}

TEST(LoadCommands, ANameThatIsNoUtf8IsOpenedByItsBytesAndShownReadably)
{
    // A name in Windows-1252 from a USB stick: "hus\xE6.tb1" (husæ).
    TempFolder dir;
    write_bytes(dir / "hus\xE6.tb1", file_of(1, 24, two_steps()));
    ScriptedWindow w;
    w.start();
    // The name is opened by its raw bytes, and the picture comes in unchanged.
    w.form.hent_fil(dir / "hus\xE6.tb1");
    EXPECT_TRUE(w.port.messages.empty());
    EXPECT_EQ(describe(w.state().billede), describe(two_steps()));
    // For a missing file, the message does not pass the stray byte through as it is. It shows the
    // name with that byte replaced, as written in the expected text.
    w.form.hent_fil(dir / "borte\xE6.tb1");
    EXPECT_EQ(w.port.messages,
              std::vector<std::string>{kFilType + "\n" + (dir / "borte\xEF\xBF\xBD.tb1") + ": filen findes ikke"});
}

TEST(FileRoundTrip, EveryModelAndSpacingComesBackWithTheSameListAndPixels)
{
    for (int model = 1; model <= 3; ++model) {
        for (const int afstand : {24, 12}) {
            SCOPED_TRACE("model " + std::to_string(model) + " afstand " + std::to_string(afstand));
            TempFolder dir;
            // The extension's digit follows the model, so each file passes the save check for its
            // own model.
            const std::string name = dir / ("rund.tb" + std::to_string(model));
            ScriptedWindow a;
            a.start();
            a.form.skift_model(model);
            if (afstand == 12) a.choose(Control::RadioGroup3, 1);
            a.choose(Control::RadioGroup2, 1);
            draw_something(a);
            a.form.SpeedButton4Click();
            a.form.SpeedButton1Click();
            a.port.file_answers = {name};
            a.form.Gembillede1Click();
            ASSERT_TRUE(a.port.messages.empty());

            ScriptedWindow b;
            b.start();
            // The Yes is for the model question that loading a file of model 2 or 3 asks in a
            // fresh window of model 1.
            b.port.answers = {true};
            b.form.hent_fil(name);
            EXPECT_EQ(b.state().model, model);
            EXPECT_EQ(b.state().afstand, afstand);
            // The file keeps 15 significant digits, and the list read is exactly what the
            // format gives back for the original one.
            const files::Hentet through_format =
                files::hent_liste(files::gem_liste(a.state(), a.state().billede), 210, 194);
            ASSERT_TRUE(through_format.ok());
            EXPECT_EQ(describe(b.state().billede), describe(through_format.fil().liste));
            // Window a is repainted from its list, so both screens come from a rebuild and can be
            // compared pixel for pixel.
            a.form.PaintBox1Paint();
            EXPECT_EQ(pixel_difference(a.form.skaerm(), b.form.skaerm()), "");

            // Saving what was loaded writes the very same bytes.
            b.port.file_answers = {name + ".kopi.tb" + std::to_string(model)};
            // Saving the loaded picture again must give the same bytes, so the format is stable
            // from the second pass on.
            b.form.Gembillede1Click();
            EXPECT_EQ(read_bytes(name + ".kopi.tb" + std::to_string(model)), read_bytes(name));
        }
    }
}

TEST(LoadByName, PicturesAndRecordingsByTheirNamesAndAnythingElseRefused)
{
    TempFolder dir;
    write_bytes(dir / "hus.tb1", file_of(1, 24, two_steps()));
    write_bytes(dir / "opt.op2", file_of(2, 24, two_steps()));
    write_bytes(dir / "hus.png", file_of(1, 24, two_steps()));
    ScriptedWindow w;
    w.start();

    // Only names ending in .tb or .op followed by 1, 2 or 3 are read. The .png file is refused by
    // name with text 35, though its content is valid.
    w.form.hent_fil(dir / "hus.png");
    EXPECT_EQ(w.port.messages, std::vector<std::string>{kFilType});
    EXPECT_TRUE(w.state().billede.empty());

    w.form.hent_fil(dir / "hus.tb1");
    EXPECT_EQ(describe(w.state().billede), describe(two_steps()));

    w.port.answers = {false};
    // The file is a recording of model 2 under model 1, answered No. The recording stays empty and
    // the refusal line is the last message.
    w.form.hent_fil(dir / "opt.op2");
    EXPECT_EQ(w.port.questions, std::vector<std::string>{kSkiftForOptagelse});
    EXPECT_TRUE(w.state().optagelse.empty());
    EXPECT_EQ(w.port.messages.back(),
              "Billedet er lavet i Kvadratgitter(45) og kan ikke benyttes i Kvadratgitter(90)");
    // No dialog is shown for a file named from outside.
    EXPECT_TRUE(w.port.file_dialogs.empty());
}

}  // namespace
}  // namespace trelvo
