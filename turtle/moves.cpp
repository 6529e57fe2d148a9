#include "turtle/moves.h"

#include <cmath>

namespace trelvo {

namespace {

// The 45-degree lattice decides the length of a step from the heading, so it first
// brings the heading into 0..360, with 360 kept as 360 and -360 made 0. This is the
// same as subtracting or adding 360 one turn at a time (exact for every heading a
// pupil can reach), but stays bounded for a heading so large, from a file, that taking
// 360 from it changes nothing.
double normaliser(double retning)
{
    if (!std::isfinite(retning)) return retning;
    if (retning > 360.0) {
        const double r = std::fmod(retning, 360.0);
        return r == 0.0 ? 360.0 : r;
    }
    if (retning < 0.0) {
        const double r = std::fmod(retning, 360.0);
        // fmod keeps the sign, so a whole number of turns gives -0; adding turns gives +0.
        return r == 0.0 ? 0.0 : r + 360.0;
    }
    return retning;
}

double drejevinkel(std::int32_t model)
{
    switch (model) {
    case 2:
        return 45.0;
    case 3:
        return 60.0;
    default:
        return 90.0;
    }
}

void skridt(State& s, raster::Canvas& skaerm, bool frem_ad)
{
    double d = s.afstand;
    tegn_markoer(s, skaerm);
    skaerm.pen.colour = s.stregfarve;
    skaerm.move_to(raster::nearest(s.pos_x), raster::nearest(s.pos_y));
    const double x0 = s.pos_x;
    const double y0 = s.pos_y;

    if (s.model == 2) {
        s.retning = normaliser(s.retning);
        // A diagonal of the 45-degree lattice reaches the next dot only sqrt(2) times as far.
        if (raster::nearest(s.retning) % 90 != 0) d = std::sqrt(2.0) * d;
    }
    const double t = radianer(s.retning);
    if (frem_ad) {
        s.pos_x = s.pos_x + std::cos(t) * d;
        s.pos_y = s.pos_y + std::sin(t) * d;
    } else {
        s.pos_x = s.pos_x - std::cos(t) * d;
        s.pos_y = s.pos_y - std::sin(t) * d;
    }

    // The cursor left the pen in copy mode; the line goes under the new cursor, so
    // erasing that cursor later gives the line back untouched.
    skaerm.pen.width = s.stregbredde;
    if (s.kravl) skaerm.line_to(raster::nearest(s.pos_x), raster::nearest(s.pos_y));
    tegn_markoer(s, skaerm);

    opdat(aktiv_liste(s), trin, s.stregfarve, s.kravl, x0, y0, s.pos_x, s.pos_y, s.retning, s.retning,
          s.stregbredde);
}

void drej_med(State& s, raster::Canvas& skaerm, double vinkel)
{
    tegn_markoer(s, skaerm);
    // Headings are never brought into a range here: undo and playback need the value
    // exactly as it was.
    const double ny = s.retning + vinkel;
    opdat(aktiv_liste(s), drej, s.stregfarve, s.kravl, s.pos_x, s.pos_y, s.pos_x, s.pos_y, s.retning, ny,
          s.stregbredde);
    s.retning = ny;
    tegn_markoer(s, skaerm);
}

}  // namespace

void frem(State& s, raster::Canvas& skaerm) { skridt(s, skaerm, true); }
void bak(State& s, raster::Canvas& skaerm) { skridt(s, skaerm, false); }
void hdrej(State& s, raster::Canvas& skaerm) { drej_med(s, skaerm, drejevinkel(s.model)); }
void vdrej(State& s, raster::Canvas& skaerm) { drej_med(s, skaerm, -drejevinkel(s.model)); }

void vaelg_kravl(State& s, int valgt)
{
    if (valgt == 0) s.kravl = true;
    if (valgt == 1) s.kravl = false;
}

}  // namespace trelvo
