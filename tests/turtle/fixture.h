#pragma once
// A turtle as the window leaves it after activation on a 421 by 387 drawing area, and the
// white screen it draws on.

#include "raster/canvas.h"
#include "turtle/state.h"

namespace trelvo::testing_turtle {

inline constexpr int kBredde = 421;
inline constexpr int kHoejde = 387;

struct Bord {
    State s;
    raster::Canvas skaerm{kBredde, kHoejde};

    Bord()
    {
        s.midt_x = 210;
        s.midt_y = 194;
        s.tegne_bredde = kBredde;
        s.tegne_hoejde = kHoejde;
        s.markoer_stoerrelse = 5;
        nulstil(s);
    }
};

// How many pixels differ from white.
inline int farvede(const raster::Canvas& c)
{
    int n = 0;
    for (raster::Colour p : c.pixels()) n += p != raster::kWhite;
    return n;
}

}  // namespace trelvo::testing_turtle
