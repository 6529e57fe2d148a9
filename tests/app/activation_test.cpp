// The window's creation and first activation.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/support/scripted_window.h"

namespace trelvo {
namespace {

TEST(Activation, FillsTheStateForTheDrawingArea)
{
    ScriptedWindow w;
    w.form.FormCreate();
    w.form.FormActivate(421, 387);
    const State& s = w.state();

    EXPECT_EQ(s.midt_x, 210);
    EXPECT_EQ(s.midt_y, 194);  // 193 is odd, made even
    EXPECT_EQ(s.pos_x, 210.0);
    EXPECT_EQ(s.pos_y, 194.0);
    EXPECT_EQ(s.retning, -90.0);
    EXPECT_EQ(s.markoer_stoerrelse, 5);
    EXPECT_EQ(s.tegne_bredde, 421);
    EXPECT_EQ(s.tegne_hoejde, 387);
    EXPECT_EQ(w.form.bitmap().width(), 421);
    EXPECT_EQ(w.form.bitmap().height(), 387);
    EXPECT_EQ(w.form.skaerm().width(), 421);
    EXPECT_EQ(w.form.skaerm().height(), 387);
    EXPECT_EQ(s.start_mappe, std::filesystem::current_path().string());

    // The line grid, chosen at cell 7 in the layout, is moved to cell 0 through its own
    // change event, so grid and line colour agree.
    EXPECT_EQ(w.port.valgt(Control::ColorGrid1), 0);
    EXPECT_EQ(w.port.grid_changes, 1);
    EXPECT_EQ(s.stregfarve, 0x000000u);
    EXPECT_EQ(s.fyldfarve, 0x000000u);

    // The rest keeps its start values.
    EXPECT_EQ(s.model, 1);
    EXPECT_EQ(s.afstand, 24);
    EXPECT_EQ(s.stregbredde, 1);
    EXPECT_TRUE(s.kravl);
    EXPECT_FALSE(s.optager);
    EXPECT_TRUE(s.billede.empty());
    EXPECT_TRUE(s.optagelse.empty());

    // Without a text file beside the program, the built-in questions are in place.
    EXPECT_FALSE(s.tekster[26].empty());
}

TEST(Activation, CentreIsEvenWhateverTheSize)
{
    struct Case {
        int bredde, hoejde, midt_x, midt_y;
    };
    for (Case c : {Case{421, 387, 210, 194}, Case{420, 388, 210, 194}, Case{1, 1, 0, 0},
                   Case{4, 6, 2, 4}, Case{6, 2, 4, 2}}) {
        ScriptedWindow w;
        w.form.FormCreate();
        w.form.FormActivate(c.bredde, c.hoejde);
        EXPECT_EQ(w.state().midt_x, c.midt_x) << c.bredde;
        EXPECT_EQ(w.state().midt_y, c.midt_y) << c.hoejde;
    }
}

TEST(Activation, HappensOnceOnly)
{
    // Coming back from a dialog activates the window again; that must not move the
    // centre, the turtle or the bitmap, nor choose the line colour again.
    ScriptedWindow w;
    w.start();
    w.choose(Control::ColorGrid1, 9);
    w.form.SpeedButton1Click();
    const State foer = w.state();

    w.form.FormActivate(800, 600);

    EXPECT_EQ(w.state().midt_x, foer.midt_x);
    EXPECT_EQ(w.state().midt_y, foer.midt_y);
    EXPECT_EQ(w.state().pos_y, foer.pos_y);
    EXPECT_EQ(w.state().stregfarve, 0x0000FFu);
    EXPECT_EQ(w.form.bitmap().width(), 421);
    EXPECT_EQ(w.port.valgt(Control::ColorGrid1), 9);
}

// A window manager that maximises after the activation stopped waiting: the centre follows
// the area as long as nothing is drawn, and stays put once something is.
TEST(Activation, LateGrowthBeforeAnythingIsDrawnMovesTheCentre)
{
    ScriptedWindow w;
    w.start(300, 200);
    w.port.vaelg(Control::ColorGrid1, 12);  // a colour chosen early is kept
    w.form.skaerm_stoerrelse(421, 387);
    w.form.PaintBox1Paint();
    EXPECT_EQ(w.state().midt_x, 210);
    EXPECT_EQ(w.state().midt_y, 194);
    EXPECT_EQ(w.state().pos_x, 210.0);
    EXPECT_EQ(w.form.bitmap().width(), 421);
    EXPECT_EQ(w.form.bitmap().height(), 387);
    EXPECT_EQ(w.state().stregfarve, 0xFF0000u);
    EXPECT_EQ(w.form.skaerm().get_pixel(420, 386), raster::kBlack);  // the frame's new corner

    w.form.skaerm_stoerrelse(300, 200);  // shrinking never moves it
    EXPECT_EQ(w.state().midt_x, 210);

    w.form.SpeedButton1Click();
    w.form.skaerm_stoerrelse(600, 500);
    EXPECT_EQ(w.state().midt_x, 210);
    EXPECT_EQ(w.state().midt_y, 194);
}

TEST(Activation, TakesTheTextFileFromTheWorkingDirectory)
{
    namespace fs = std::filesystem;
    const fs::path foer = fs::current_path();
    // Other builds may run this test at the same moment; each takes a folder of its own.
    const fs::path mappe = fs::temp_directory_path() /
                           ("trelvo_activation_test_" + std::to_string(::getpid()));
    fs::create_directories(mappe);
    const std::string forventet_mappe = fs::canonical(mappe).string();
    {
        std::ofstream fil(mappe / "trv_menu.txt", std::ios::binary);
        for (int i = 0; i < 40; ++i) fil << (i == 23 ? "Clear" : i == 26 ? "Quit?" : "x") << "\r\n";
    }
    fs::current_path(mappe);

    ScriptedWindow w;
    w.start();
    w.form.Afslut1Click();

    fs::current_path(foer);
    fs::remove_all(mappe);

    EXPECT_EQ(w.state().start_mappe, forventet_mappe);
    EXPECT_EQ(w.port.captions[Control::Button2], "Clear");
    ASSERT_EQ(w.port.questions.size(), 1u);
    EXPECT_EQ(w.port.questions[0], "Quit?");
}

}  // namespace
}  // namespace trelvo
