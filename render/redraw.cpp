#include "render/redraw.h"

#include "render/gitter.h"
#include "turtle/moves.h"

namespace trelvo {

using raster::nearest;

std::size_t tegn_handling(const handling& h, raster::Canvas& canvas)
{
    switch (h.art) {
    case trin:
        canvas.pen.width = h.bredde;
        canvas.pen.colour = h.farve;
        canvas.move_to(nearest(h.x1), nearest(h.y1));
        if (h.streg) canvas.line_to(nearest(h.x2), nearest(h.y2));
        break;
    case fyld: {
        canvas.brush.colour = h.farve;
        canvas.brush.style = raster::BrushStyle::bsSolid;
        // The colour under the seed is taken from the picture as rebuilt so far, not
        // remembered from the original click: a fill is a fill of whatever is there.
        const int x = nearest(h.x1);
        const int y = nearest(h.y1);
        return canvas.flood_fill(x, y, canvas.get_pixel(x, y));
    }
    default:
        // Turns, jumps and the playback markers only move the turtle.
        break;
    }
    return 0;
}

void blank(raster::Canvas& canvas, int bredde, int hoejde)
{
    canvas.brush.colour = raster::kWhite;
    // A brush left clear by someone else would leave the old picture under the new one.
    canvas.brush.style = raster::BrushStyle::bsSolid;
    canvas.pen.colour = raster::kBlack;
    canvas.pen.width = 1;
    canvas.rectangle(0, 0, bredde, hoejde);
}

void gentegn(State& s, const Liste& liste, raster::Canvas& canvas)
{
    gitter(s, canvas);
    for (const handling& h : liste) {
        tegn_handling(h, canvas);
        canvas.pen.width = s.stregbredde;
        // While recording only the recording is ever rebuilt, and the next recorded
        // action must continue where the last one ended.
        if (s.optager) {
            s.pos_x = h.x2;
            s.pos_y = h.y2;
            s.retning = h.retning_efter;
        }
    }
    canvas.pen.width = s.stregbredde;
}

void opfrisk(State& s, const Liste& liste, raster::Canvas& bitmap, raster::Canvas& skaerm)
{
    blank(bitmap, bitmap.width(), bitmap.height());
    gentegn(s, liste, bitmap);
    // Drawn with the same inverting pen as on the screen, so the next live erase there
    // takes it away again.
    tegn_markoer(s, bitmap);
    skaerm.copy_from(bitmap, 0, 0, skaerm.width(), skaerm.height(), 0, 0);
}

void ryd_skaerm(const State& s, raster::Canvas& skaerm)
{
    blank(skaerm, skaerm.width(), skaerm.height());
    gitter(s, skaerm);
    skaerm.pen.colour = s.stregfarve;
    tegn_markoer(s, skaerm);
}

}  // namespace trelvo
