#include "render/clicks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "turtle/moves.h"

namespace trelvo {

namespace {

using raster::nearest;

// A release point far outside the area must still give a lattice point that fits an
// int (and every later sum of it), so lattice indices are kept within this distance
// of the centre.
constexpr std::int64_t kRaekkevidde = raster::kCoordinateLimit;

std::int64_t begraens(std::int64_t indeks, std::int64_t graense)
{
    return std::clamp(indeks, -graense, graense);
}

void juster_kvadrat(const State& s, int& x, int& y)
{
    const std::int64_t graense = kRaekkevidde / s.afstand;
    const std::int64_t i = begraens(nearest((double(x) - s.midt_x) / s.afstand), graense);
    const std::int64_t j = begraens(nearest((double(y) - s.midt_y) / s.afstand), graense);
    x = static_cast<int>(i * s.afstand + s.midt_x);
    y = static_cast<int>(j * s.afstand + s.midt_y);
}

void juster_isometrisk(const State& s, int& x, int& y)
{
    const int halv = s.afstand / 2;
    const double h = std::sqrt(3.0) * s.afstand / 2;
    const int y0 = y;

    // One row of room is kept so the half-row correction below stays in range.
    const std::int64_t r =
        begraens(nearest((double(y) - s.midt_y) / (s.afstand / 2.0)), kRaekkevidde / halv - 1);
    y = static_cast<int>(r * halv + s.midt_y);

    const std::int64_t c =
        begraens(nearest((double(x) - s.midt_x) / h), static_cast<std::int64_t>(kRaekkevidde / h));
    x = nearest(static_cast<double>(c) * h) + s.midt_x;

    // Only points with column and row of equal parity are on the lattice. The way out
    // goes by whether the row rounding moved the point, not by which side is nearer.
    if ((std::llabs(c) + std::llabs(r)) % 2 != 0) {
        if (y != y0)
            y -= halv;
        else
            y += halv;
    }
}

}  // namespace

void juster(const State& s, int& x, int& y)
{
    if (s.afstand <= 0) return;
    switch (s.model) {
    case 1:
    case 2:
        juster_kvadrat(s, x, y);
        break;
    case 3:
        if (s.afstand < 2) return;
        juster_isometrisk(s, x, y);
        break;
    default:
        break;
    }
}

Fyldresultat PaintBox1MouseUp(State& s, raster::Canvas& skaerm, MouseButton button, int x, int y)
{
    Fyldresultat fyldt;
    switch (button) {
    case MouseButton::Left: {
        // A recording never holds a jump: it is drawn from the centre and played back
        // relative to the turtle, which an absolute jump would break.
        if (s.optager) return fyldt;
        tegn_markoer(s, skaerm);
        juster(s, x, y);
        opdat(s.billede, hop, s.stregfarve, s.kravl, s.pos_x, s.pos_y, x, y, s.retning, s.retning,
              s.stregbredde);
        s.pos_x = x;
        s.pos_y = y;
        tegn_markoer(s, skaerm);
        break;
    }
    case MouseButton::Right: {
        // The cursor goes first so the fill never sees its pixels: the rebuild, which
        // has no cursor, must find the same region.
        tegn_markoer(s, skaerm);
        skaerm.brush.style = raster::BrushStyle::bsSolid;
        skaerm.brush.colour = s.fyldfarve;
        opdat(aktiv_liste(s), fyld, s.fyldfarve, s.kravl, x, y, s.pos_x, s.pos_y, s.retning, s.retning,
              s.stregbredde);
        raster::Rect omfang;
        fyldt.pixels = skaerm.flood_fill(x, y, skaerm.get_pixel(x, y), &omfang);
        // The area's frame is a line one pixel wide; a fill that meets it has met the edge.
        fyldt.naar_kanten = fyldt.pixels > 0 && (omfang.x <= 1 || omfang.y <= 1 ||
                                                  omfang.x + omfang.width >= skaerm.width() - 1 ||
                                                  omfang.y + omfang.height >= skaerm.height() - 1);
        tegn_markoer(s, skaerm);
        break;
    }
    default:
        break;
    }
    return fyldt;
}

}  // namespace trelvo
