// Draws the guide's pictures at build time with the program's own code: the buttons as the
// window shows them, the two lattices, and the worked figure rebuilt from its drawing file.
//
//   make_help_pictures OUTPUT_FOLDER FIGURE_FILE

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "files/drawing_file.h"
#include "gui/button_pictures.h"
#include "render/redraw.h"
#include "turtle/state.h"

namespace {

QImage image(const raster::Canvas& c)
{
    QImage out(c.width(), c.height(), QImage::Format_RGB32);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const raster::Colour p = c.get_pixel(x, y);
            out.setPixel(x, y, qRgb(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF));
        }
    return out;
}

// A small drawing area with the empty lattice of a model and the turtle at the centre.
raster::Canvas lattice(int model, int afstand)
{
    trelvo::State s;
    raster::Canvas bitmap;
    trelvo::aktiver(s, bitmap, 217, 121);
    s.model = model;
    s.afstand = afstand;
    raster::Canvas screen(bitmap.width(), bitmap.height());
    trelvo::opfrisk(s, s.billede, bitmap, screen);
    return bitmap;
}

bool save(const QImage& picture, const QString& folder, const char* name)
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    if (picture.save(path, "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER FIGURE_FILE\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    std::ifstream in(argv[2], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    trelvo::State s;
    raster::Canvas bitmap;
    trelvo::aktiver(s, bitmap, 300, 300);
    const trelvo::files::Hentet loaded = trelvo::files::hent_liste(text, s.midt_x, s.midt_y);
    if (!in || !loaded.ok()) {
        std::fprintf(stderr, "cannot read the figure %s\n", argv[2]);
        return 1;
    }
    s.model = loaded.fil().model;
    s.afstand = loaded.fil().afstand;
    s.billede = loaded.fil().liste;
    if (!s.billede.empty()) {
        s.pos_x = s.billede.back().x2;
        s.pos_y = s.billede.back().y2;
        s.retning = s.billede.back().retning_efter;
    }
    raster::Canvas screen(bitmap.width(), bitmap.height());
    trelvo::opfrisk(s, s.billede, bitmap, screen);

    // The figure stands on the centre and grows up and to the right; show it with a margin.
    const QImage figure =
        image(bitmap).copy(s.midt_x - 36, s.midt_y - 132, 5 * 24 + 1, 6 * 24 + 1);
    const bool ok = save(figure, folder, "figure.png") &&
                    save(image(lattice(1, 24)), folder, "square.png") &&
                    save(image(lattice(3, 24)), folder, "isometric.png") &&
                    save(pictures::arrow_up(1).toImage(), folder, "forward.png") &&
                    save(pictures::line_over_tip(1).toImage(), folder, "back.png") &&
                    save(pictures::flag_left(1).toImage(), folder, "left.png") &&
                    save(pictures::flag_right(1).toImage(), folder, "right.png") &&
                    save(pictures::record(1).toImage(), folder, "record.png") &&
                    save(pictures::stop(1).toImage(), folder, "stop.png") &&
                    save(pictures::play(1).toImage(), folder, "play.png");
    return ok ? 0 : 1;
}
