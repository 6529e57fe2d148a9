#include "render/gitter.h"

#include <cmath>

namespace trelvo {

namespace {

void prik(raster::Canvas& canvas, int x, int y)
{
    // A dot is a raw pixel: pen, brush and mode must not colour the lattice.
    canvas.set_pixel(x, y, raster::kBlack);
}

}  // namespace

void gitter(const State& s, raster::Canvas& canvas)
{
    switch (s.model) {
    case 1:
    case 2:
        gitter1(s, canvas);
        break;
    case 3:
        gitter3(s, canvas);
        break;
    default:
        break;
    }
}

void gitter1(const State& s, raster::Canvas& canvas)
{
    // A spacing that is not positive would make the dots coincide or divide by zero;
    // the state never holds one, but a lattice is no place to crash over it.
    if (s.afstand <= 0) return;
    const int hw = (s.tegne_bredde / s.afstand) / 2;
    const int hh = (s.tegne_hoejde / s.afstand) / 2;
    for (int j = -hh; j <= hh; ++j) {
        const int y = s.midt_y + j * s.afstand;
        for (int i = -hw; i <= hw; ++i) prik(canvas, s.midt_x + i * s.afstand, y);
    }
}

void gitter3(const State& s, raster::Canvas& canvas)
{
    if (s.afstand <= 0) return;
    const double rod3 = std::sqrt(3.0);
    // The column count comes from the rounded column pair width, while the columns
    // themselves sit at exact multiples of it; both are part of how the lattice looks.
    const int d = raster::nearest(rod3 * s.afstand);
    const int hw = (s.tegne_bredde / d) / 2;
    const int hh = (s.tegne_hoejde / s.afstand) / 2;
    const double afstand = s.afstand;

    for (int j = -hh; j <= hh; ++j) {
        const double y = s.midt_y + j * afstand;
        for (int i = -hw; i <= hw; ++i) {
            const double x = s.midt_x + rod3 * (i * afstand);
            prik(canvas, raster::nearest(x), raster::nearest(y));
        }
    }
    // The shifted columns start one index further out on the negative side, so the
    // lattice reaches as far to the left and top as to the right and bottom.
    for (int j = -hh - 1; j <= hh; ++j) {
        const double y = s.midt_y + afstand / 2 + j * afstand;
        for (int i = -hw - 1; i <= hw; ++i) {
            const double x = s.midt_x + rod3 * afstand / 2 + rod3 * (i * afstand);
            prik(canvas, raster::nearest(x), raster::nearest(y));
        }
    }
}

}  // namespace trelvo
