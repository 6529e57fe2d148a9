// The printed page (scale, runs of equal colour, the name's place), the print and copy
// commands on the window's logic, and which help they ask for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/print_page.h"
#include "app/tform1.h"
#include "render/clicks.h"
#include "render/redraw.h"
#include "tests/support/describe.h"
#include "tests/support/scripted_window.h"
#include "turtle/moves.h"

namespace trelvo {
namespace {

TEST(PrintScale, RatioLessAHalfRoundedToEvenAndNeverBelowOne)
{
    struct Case {
        int printable, screen, scale;
    };
    const Case cases[] = {
        {4800, 1024, 4},  // 4.6875
        {2400, 1280, 1},  // 1.875
        {5000, 1000, 4},  // exactly 5: 4.5 goes to 4
        {4000, 1000, 4},  // exactly 4: 3.5 goes to 4
        {3000, 1000, 2},  // exactly 3: 2.5 goes to 2
        {2000, 1000, 2},  // exactly 2: 1.5 goes to 2
        {7000, 1000, 6},  // odd: one less
        {6000, 1000, 6},
        {6999, 1000, 6},
        {1999, 1000, 1},
        {500, 1000, 1},
        {4800, 0, 1},  // a screen with no width
        {0, 1024, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.printable) + "/" + std::to_string(c.screen));
        EXPECT_EQ(print_scale(c.printable, c.screen), c.scale);
    }
}

// Paints the rectangles onto a canvas that starts in a colour no picture has, and counts
// how often each printer pixel is painted.
raster::Canvas paint(const PrintPage& page, int width, int height, std::vector<int>& times)
{
    raster::Canvas out(width, height, 0x123456);
    times.assign(static_cast<std::size_t>(width) * height, 0);
    for (const PrintRect& r : page.rects) {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                out.set_pixel(x, y, r.colour);
                if (x >= 0 && y >= 0 && x < width && y < height)
                    ++times[static_cast<std::size_t>(y) * width + x];
            }
    }
    return out;
}

raster::Canvas enlarged(const raster::Canvas& c, int s)
{
    raster::Canvas out(c.width() * s, c.height() * s);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set_pixel(x, y, c.get_pixel(x / s, y / s));
    return out;
}

TEST(PrintPage, EveryPicturePixelBecomesOneWholeBlockWithoutGapOrOverlap)
{
    // A framed picture with a red line and a green spot, as a rebuild would leave it.
    raster::Canvas bitmap(9, 6);
    bitmap.rectangle(0, 0, 9, 6);
    bitmap.pen.colour = 0x0000FF;
    bitmap.move_to(2, 2);
    bitmap.line_to(7, 2);
    bitmap.set_pixel(4, 4, 0x00FF00);

    for (int s : {1, 2, 3, 4}) {
        SCOPED_TRACE(s);
        const PrintPage page = lay_out_page(bitmap, s, 6, "Ida");
        std::vector<int> times;
        // One block more each way shows that nothing is painted past the picture.
        const raster::Canvas printed = paint(page, 9 * s + 1, 6 * s + 1, times);
        raster::Canvas expected = enlarged(bitmap, s);
        expected.resize(9 * s + 1, 6 * s + 1);
        for (int y = 0; y <= 6 * s; ++y) expected.set_pixel(9 * s, y, 0x123456);
        for (int x = 0; x <= 9 * s; ++x) expected.set_pixel(x, 6 * s, 0x123456);
        EXPECT_EQ(pixel_difference(expected, printed), "");
        for (int y = 0; y < 6 * s; ++y)
            for (int x = 0; x < 9 * s; ++x)
                ASSERT_EQ(times[static_cast<std::size_t>(y) * (9 * s + 1) + x], 1) << x << "," << y;

        // The frame's top row is one rectangle; a row of only its two sides is three; the
        // line's row is black, white, red, white, black.
        const std::vector<PrintRect> first_rows(page.rects.begin(), page.rects.begin() + 4);
        const std::vector<PrintRect> expected_rows = {
            {0, 0, 9 * s, s, raster::kBlack},
            {0, s, s, s, raster::kBlack},
            {s, s, 7 * s, s, raster::kWhite},
            {8 * s, s, s, s, raster::kBlack},
        };
        EXPECT_EQ(first_rows, expected_rows);
        const std::vector<PrintRect> line_row(page.rects.begin() + 4, page.rects.begin() + 9);
        const std::vector<PrintRect> expected_line = {
            {0, 2 * s, s, s, raster::kBlack},
            {s, 2 * s, s, s, raster::kWhite},
            {2 * s, 2 * s, 5 * s, s, 0x0000FF},
            {7 * s, 2 * s, s, s, raster::kWhite},
            {8 * s, 2 * s, s, s, raster::kBlack},
        };
        EXPECT_EQ(line_row, expected_line);
        EXPECT_EQ(page.rects.size(), 1u + 3 + 5 + 3 + 5 + 1);
        EXPECT_EQ(page.name, "Ida");
    }
}

TEST(PrintPage, FullSizePictureReachesItsLastBlockAndTheNameStandsUnderIt)
{
    raster::Canvas bitmap(420, 387);
    bitmap.rectangle(0, 0, 420, 387);
    const PrintPage page = lay_out_page(bitmap, 4, 387, "");
    int right = 0, bottom = 0;
    for (const PrintRect& r : page.rects) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        right = std::max(right, r.x + r.width - 1);
        bottom = std::max(bottom, r.y + r.height - 1);
    }
    EXPECT_EQ(right, 1679);
    EXPECT_EQ(bottom, 1547);
    EXPECT_EQ(page.name_x, 50);
    EXPECT_EQ(page.name_y, 1598);
    EXPECT_EQ(page.scale, 4);
}

// A window with a small picture: a red line, a turn, a green fill of the lattice's dots
// around the centre.
void draw_something(ScriptedWindow& w)
{
    w.choose(Control::ColorGrid1, 9);
    w.form.SpeedButton1Click();
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    w.choose(Control::ColorGrid2, 10);
    w.form.PaintBox1MouseUp(MouseButton::Right, 300, 300);
}

// The bitmap as opfrisk leaves it, on a copy of the state, with or without the cursor.
raster::Canvas rebuilt(ScriptedWindow& w, bool cursor)
{
    State s = w.state();
    raster::Canvas bitmap(w.form.bitmap().width(), w.form.bitmap().height());
    raster::Canvas screen(bitmap.width(), bitmap.height());
    opfrisk(s, aktiv_liste(s), bitmap, screen);
    if (!cursor) tegn_markoer(s, bitmap);  // the cursor draws itself away
    return bitmap;
}

TEST(PrintCommand, PrintsThePictureWithoutCursorAndTheNameUnderIt)
{
    ScriptedWindow w;
    w.start();
    draw_something(w);
    w.port.print_answer = PrintTarget{4800, 1024};
    w.port.name_answer = "Søren";
    const std::string before = describe(w.state());
    const raster::Canvas screen = w.form.skaerm();

    w.form.Udskrivbillede1Click();

    ASSERT_EQ(w.port.printed.size(), 1u);
    const PrintPage& page = w.port.printed[0];
    EXPECT_EQ(w.port.name_captions, std::vector<std::string>{"Skriv dit navn"});
    EXPECT_EQ(page.name, "Søren");
    EXPECT_EQ(page.scale, 4);
    EXPECT_EQ(page.name_y, 4 * 387 + 50);
    const raster::Canvas expected = rebuilt(w, false);
    ASSERT_NE(pixel_difference(expected, rebuilt(w, true)), "");
    EXPECT_EQ(lay_out_page(expected, 4, 387, "Søren").rects, page.rects);
    // Nothing of the program changes, and the screen keeps what it showed.
    EXPECT_EQ(describe(w.state()), before);
    EXPECT_EQ(pixel_difference(screen, w.form.skaerm()), "");
    EXPECT_TRUE(w.port.messages.empty());
}

TEST(PrintCommand, CancelledDialogDoesNothingAndACancelledNamePrintsWithoutOne)
{
    ScriptedWindow w;
    w.start();
    draw_something(w);
    const raster::Canvas bitmap = w.form.bitmap();
    w.form.Udskrivbillede1Click();
    EXPECT_EQ(w.port.print_dialogs, 1);
    EXPECT_TRUE(w.port.name_captions.empty());
    EXPECT_TRUE(w.port.printed.empty());
    EXPECT_EQ(pixel_difference(bitmap, w.form.bitmap()), "");

    w.port.print_answer = PrintTarget{2400, 1280};
    w.form.Udskrivbillede1Click();
    ASSERT_EQ(w.port.printed.size(), 1u);
    EXPECT_EQ(w.port.printed[0].name, "");
    EXPECT_EQ(w.port.printed[0].scale, 1);
}

TEST(PrintCommand, AFailedPrintIsReportedInTheWindowsLanguage)
{
    for (const bool english : {false, true}) {
        ScriptedWindow w;
        w.start();
        if (english) w.state().tekster[31] = "engelsk";
        w.port.print_answer = PrintTarget{4800, 1024};
        w.port.print_succeeds = false;
        w.form.Udskrivbillede1Click();
        EXPECT_EQ(w.port.messages, std::vector<std::string>{english
                                                                ? "The picture could not be printed."
                                                                : "Billedet kunne ikke udskrives."});
    }
}

TEST(CopyCommand, CopiesTheActiveListWithTheCursorAndLeavesTheScreen)
{
    ScriptedWindow w;
    w.start();
    draw_something(w);
    const raster::Canvas screen = w.form.skaerm();
    w.form.Kopierbilledetilklippebord1Click();
    ASSERT_EQ(w.port.clipboard.size(), 1u);
    EXPECT_EQ(pixel_difference(rebuilt(w, true), w.port.clipboard[0]), "");
    EXPECT_EQ(pixel_difference(screen, w.form.skaerm()), "");

    // While recording: the recording, drawn from the centre, with the red cursor at its end.
    State& s = w.state();
    s.optager = true;
    opdat(s.optagelse, trin, 0xFF0000, true, s.midt_x, s.midt_y, s.midt_x, s.midt_y - 48, -90, -90, 3);
    w.form.Kopierbilledetilklippebord1Click();
    ASSERT_EQ(w.port.clipboard.size(), 2u);
    const raster::Canvas& copied = w.port.clipboard[1];
    EXPECT_EQ(pixel_difference(rebuilt(w, true), copied), "");
    EXPECT_EQ(s.pos_y, s.midt_y - 48);
    EXPECT_EQ(copied.get_pixel(s.midt_x + 100, s.midt_y + 100 - 4), raster::kWhite);
    bool red_cursor = false;
    for (int y = s.midt_y - 48 - 12; y < s.midt_y - 48 + 12; ++y)
        for (int x = s.midt_x - 12; x < s.midt_x + 12; ++x)
            red_cursor = red_cursor || copied.get_pixel(x, y) == 0x0000FF;
    EXPECT_TRUE(red_cursor);
}

TEST(HelpCommand, BuiltInGuideInTheTextsLanguageUnlessTheStartFolderHasItsOwn)
{
    const auto folder = std::filesystem::temp_directory_path() / "trelvo_help_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    ScriptedWindow w;
    w.start();
    w.state().start_mappe = folder.string();
    w.form.Vejledning1Click();
    w.state().tekster[31] = "engelsk";
    w.form.Vejledning1Click();
    // A folder of that name is no guide.
    std::filesystem::create_directory(folder / "trelvo.html");
    w.form.Vejledning1Click();
    std::filesystem::remove(folder / "trelvo.html");
    std::ofstream(folder / "trelvo.html") << "<p>Vores egen</p>";
    w.form.Vejledning1Click();

    ASSERT_EQ(w.port.help.size(), 4u);
    EXPECT_EQ(w.port.help[0].egen_fil, "");
    EXPECT_FALSE(w.port.help[0].engelsk);
    EXPECT_EQ(w.port.help[1].egen_fil, "");
    EXPECT_TRUE(w.port.help[1].engelsk);
    EXPECT_EQ(w.port.help[2].egen_fil, "");
    EXPECT_EQ(w.port.help[3].egen_fil, (folder / "trelvo.html").string());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace trelvo
