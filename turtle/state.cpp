/*
 * Chooses the active list by optager and resets the turtle; heading -90 points up because screen y
 * runs down.
 */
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

}  // namespace trelvo
