// Kept apart from the state's small helpers: this is the only part of the state that
// touches a canvas, so code that only works on lists does not pull in the raster.
#include "turtle/state.h"

namespace trelvo {

void aktiver(State& s, raster::Canvas& bitmap, int bredde, int hoejde)
{
    // The centre must be a lattice point of every model, and the isometric rows are
    // half a spacing apart, so both coordinates are made even.
    s.midt_x = bredde / 2;
    s.midt_y = hoejde / 2;
    if (s.midt_x % 2 != 0) ++s.midt_x;
    if (s.midt_y % 2 != 0) ++s.midt_y;
    s.stregfarve = raster::kBlack;
    s.markoer_stoerrelse = 5;
    nulstil(s);
    bitmap.resize(bredde, hoejde);
    s.tegne_bredde = bredde;
    s.tegne_hoejde = hoejde;
}

}  // namespace trelvo
