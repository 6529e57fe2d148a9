#include "turtle/undo.h"

namespace trelvo {

namespace {

// The heading a drawing starts with; undoing the very first step or turn returns to it.
constexpr double kStartRetning = -90.0;

}  // namespace

void fjern_sidste(State& s, Liste& liste)
{
    if (liste.empty()) return;
    const handling h = liste.back();
    const bool eneste = liste.size() == 1;
    liste.pop_back();

    if (!eneste) {
        if (h.art == trin || h.art == drej || h.art == hop) {
            s.pos_x = h.x1;
            s.pos_y = h.y1;
            s.retning = h.retning_foer;
        }
        return;
    }
    // With nothing left before it, the list is back at its beginning, and so is the
    // heading of a step or a turn; a jump, though, was made from wherever the turtle
    // stood and only gives its place back.
    switch (h.art) {
    case trin:
        s.pos_x = h.x1;
        s.pos_y = h.y1;
        s.retning = kStartRetning;
        break;
    case hop:
        s.pos_x = h.x1;
        s.pos_y = h.y1;
        break;
    case drej:
        s.retning = kStartRetning;
        break;
    default:
        break;
    }
}

void fortryd(State& s)
{
    if (s.optager) {
        // A recording is undone one action at a time, markers included.
        fjern_sidste(s, s.optagelse);
        return;
    }
    Liste& liste = s.billede;
    if (liste.empty() || liste.back().art != spil_slut) {
        fjern_sidste(s, liste);
        return;
    }
    // A played-back block goes as one. A spil_slut without its spil_start (only a file
    // can make one) takes the whole list with it and stops when the list is empty.
    fjern_sidste(s, liste);
    while (!liste.empty() && liste.back().art != spil_start) fjern_sidste(s, liste);
    if (!liste.empty()) fjern_sidste(s, liste);
}

}  // namespace trelvo
