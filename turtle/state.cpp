#include "turtle/state.h"

namespace trelvo {

Liste& aktiv_liste(State& s) { return s.optager ? s.optagelse : s.billede; }
const Liste& aktiv_liste(const State& s) { return s.optager ? s.optagelse : s.billede; }

void nulstil(State& s)
{
    s.pos_x = s.midt_x;
    s.pos_y = s.midt_y;
    s.retning = -90.0;
}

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
