#include "render/spil.h"

#include <cmath>

#include "render/redraw.h"
#include "turtle/moves.h"

namespace trelvo {

Punkter transformer(const State& s, double x1, double y1, double x2, double y2)
{
    const double phi = radianer(-(s.retning + 90.0));
    const double c = std::cos(phi);
    const double sn = std::sin(phi);
    auto X = [&](double x, double y) { return (x - s.midt_x) * c + s.pos_x + (y - s.midt_y) * sn; };
    auto Y = [&](double x, double y) { return s.pos_y - (x - s.midt_x) * sn + (y - s.midt_y) * c; };
    return {X(x1, y1), Y(x1, y1), X(x2, y2), Y(x2, y2)};
}

bool kan_afspilles(const State& s)
{
    // The remainder keeps the dividend's sign, so -90 passes and -45 does not.
    return s.model != 2 || raster::nearest(s.retning) % 90 == 0;
}

void spil(State& s, raster::Canvas& canvas)
{
    double lx = s.pos_x;
    double ly = s.pos_y;
    double ld = s.retning;
    opdat(s.billede, spil_start, 0, true, s.pos_x, s.pos_y, s.pos_x, s.pos_y, s.retning, s.retning, 1);

    // Every copy is turned by the heading at the start; the turtle moves only at the end.
    const double drej_med = s.retning + 90.0;
    for (const handling& r : s.optagelse) {
        const Punkter p = transformer(s, r.x1, r.y1, r.x2, r.y2);
        handling kopi = r;
        kopi.x1 = p.X1;
        kopi.y1 = p.Y1;
        kopi.x2 = p.X2;
        kopi.y2 = p.Y2;
        kopi.retning_foer = drej_med + r.retning_foer;
        kopi.retning_efter = drej_med + r.retning_efter;
        // Unlike a rebuild, the pen keeps the recorded width between actions; only a step
        // draws with it, and a step sets it first, so the pixels are the rebuild's.
        tegn_handling(kopi, canvas);
        opdat(s.billede, kopi.art, kopi.farve, kopi.streg, kopi.x1, kopi.y1, kopi.x2, kopi.y2, kopi.retning_foer,
              kopi.retning_efter, kopi.bredde);
        lx = p.X2;
        ly = p.Y2;
        ld = r.retning_efter;
    }

    s.pos_x = lx;
    s.pos_y = ly;
    s.retning = ld + s.retning + 90.0;
    opdat(s.billede, spil_slut, 0, true, s.pos_x, s.pos_y, s.pos_x, s.pos_y, s.retning, s.retning, 1);
    canvas.pen.width = s.stregbredde;
}

}  // namespace trelvo
