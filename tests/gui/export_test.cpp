// The PNG export against the window itself: the same file on a drawing area of the same size
// gives the same pixels, and the standard size is the real window's on a 1920 x 1080 screen.

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <functional>

#include "app/picture_export.h"
#include "files/drawing_file.h"
#include "gui/command_line.h"
#include "gui/drawing_area.h"
#include "render/clicks.h"
#include "render/redraw.h"
#include "tests/gui/window_fixture.h"
#include "turtle/moves.h"

namespace {

using trelvo::State;

// A pupil's figure on a scratch drawing area, saved as a picture file: outlines on the
// model's own turns, a thick coloured line, a jump, and fills inside closed outlines.
struct Figure {
    const char* name;
    int model;
    int afstand;
    std::function<void(State&, raster::Canvas&)> draw;
};

void fill_at(State& s, raster::Canvas& c, int dx, int dy, raster::Colour colour)
{
    s.fyldfarve = colour;
    trelvo::PaintBox1MouseUp(s, c, trelvo::MouseButton::Right, s.midt_x + dx, s.midt_y + dy);
}

const std::vector<Figure>& figures()
{
    using namespace trelvo;
    static const std::vector<Figure> all = {
        {"square lattice, coarse: a filled square and a thick red tail", 1, 24,
         [](State& s, raster::Canvas& c) {
             for (int side = 0; side < 4; ++side) {
                 frem(s, c), frem(s, c), frem(s, c);
                 hdrej(s, c);
             }
             fill_at(s, c, 30, -30, 0x00FFFF);
             s.stregbredde = 3;
             s.stregfarve = 0x0000FF;
             bak(s, c), bak(s, c);
         }},
        {"45 degrees, fine: a filled diamond after a jump", 2, 12,
         [](State& s, raster::Canvas& c) {
             PaintBox1MouseUp(s, c, MouseButton::Left, s.midt_x - 60, s.midt_y + 40);
             hdrej(s, c);
             for (int side = 0; side < 4; ++side) {
                 frem(s, c), frem(s, c), frem(s, c);
                 hdrej(s, c), hdrej(s, c);
             }
             fill_at(s, c, -60 + 3, 40 - 20, 0xFF0000);
         }},
        {"isometric, coarse: a filled triangle and a flown step", 3, 24,
         [](State& s, raster::Canvas& c) {
             s.stregfarve = 0x008000;
             for (int side = 0; side < 3; ++side) {
                 frem(s, c), frem(s, c), frem(s, c), frem(s, c);
                 hdrej(s, c), hdrej(s, c);
             }
             fill_at(s, c, 20, -30, 0x800080);
             vaelg_kravl(s, 1);
             vdrej(s, c), frem(s, c);
             vaelg_kravl(s, 0);
             frem(s, c);
         }},
    };
    return all;
}

std::string picture_file(const Figure& f)
{
    State s;
    raster::Canvas scratch;
    trelvo::aktiver(s, scratch, 500, 400);
    s.model = f.model;
    s.afstand = f.afstand;
    trelvo::opfrisk(s, s.billede, scratch, scratch);
    f.draw(s, scratch);
    return trelvo::files::gem_liste(s, s.billede);
}

raster::Colour colour_of(QRgb p)
{
    return static_cast<raster::Colour>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

class Export : public WindowTest {};

TEST_F(Export, PngEqualsTheWindowsRebuildPixelForPixel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Figure& f : figures()) {
        SCOPED_TRACE(f.name);
        open();
        const std::string bytes = picture_file(f);
        const QString source = dir.filePath(QStringLiteral("figure.tb%1").arg(f.model));
        std::ofstream(source.toStdString(), std::ios::binary) << bytes;

        // Loaded as the file manager hands it over, the model question answered Yes.
        dialogs->answers = {true};
        window->form().hent_fil(source.toStdString());
        ASSERT_EQ(state().model, f.model);
        ASSERT_FALSE(state().billede.empty());
        // The window shows the turtle; the export leaves it out. The cursor inverts what
        // it covers, so drawing it once more takes it away again.
        raster::Canvas shown = window->form().skaerm();
        trelvo::tegn_markoer(state(), shown);
        // The loader draws straight on the screen; a repaint rebuilds from the list. Both
        // must be what the export shows.
        window->form().PaintBox1Paint();
        raster::Canvas repainted = window->form().skaerm();
        trelvo::tegn_markoer(state(), repainted);

        CommandLine command;
        command.action = CommandLine::Action::export_png;
        command.file = source;
        command.png = dir.filePath(QStringLiteral("figure.png"));
        command.size = {shown.width(), shown.height()};
        ASSERT_EQ(run_without_window(command, trelvo::Language::english), 0);

        const QImage png = QImage(command.png).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(png.size(), QSize(shown.width(), shown.height()));
        int differing = 0, differing_repaint = 0, filled = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) {
                const raster::Colour c = colour_of(png.pixel(x, y));
                if (c != shown.get_pixel(x, y)) ++differing;
                if (c != repainted.get_pixel(x, y)) ++differing_repaint;
                if (c != raster::kWhite && c != raster::kBlack) ++filled;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(differing_repaint, 0);
        // The figure really is there: a fill covers far more than the outline's pixels.
        EXPECT_GT(filled, 400);
    }
}

// The default size of the export is the drawing area of the real window filling a
// 1920 x 1080 screen. The bands, the bevel and the menu bar have fixed sizes, so what the
// window keeps for them at its present size it keeps at any size.
TEST_F(Export, StandardSizeIsTheDrawingAreaOfAFullHdWindow)
{
    const QSize area = c().PaintBox1->canvas_size();
    // On a bare X server, as on Xvfb, the maximised window has no frame: the screen is all
    // client area.
    const QSize around = window->geometry().size() - area;
    EXPECT_EQ(QSize(1920, 1080) - around,
              QSize(trelvo::kStandardExportSize.width, trelvo::kStandardExportSize.height));
}

}  // namespace
