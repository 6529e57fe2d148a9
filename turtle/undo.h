#pragma once

#include <cstddef>
#include <vector>

#include "turtle/state.h"

namespace trelvo {

// Removes the last action of the list and puts the turtle back as that action says.
void fjern_sidste(State& s, Liste& liste);

// The list part of undo: one action, or a whole played-back block from its spil_slut
// back to its spil_start; while recording, one action of the recording list. What it takes
// is kept for gentag. The caller redraws afterwards.
void fortryd(State& s);

// The list part of redo: brings back exactly what the last undo of the active list took,
// with the turtle where it stood before that undo. False, changing nothing, when there is
// nothing to bring back (nothing undone, or the list has changed since).
bool gentag(State& s);
bool kan_gentage(const State& s);

// Forgets what could be brought back to either list.
void glem_gentag(State& s);

// How many actions one undo of a picture list's first n actions would take: a played block
// goes as one, and a spil_slut with no spil_start before it takes everything. 0 for n == 0.
std::size_t trin_laengde(const Liste& liste, std::size_t n);

// The picture list step by step: the lengths the list has after each step, from 0 (nothing)
// to the whole list, ascending; one entry more than there are steps.
std::vector<std::size_t> trin_ender(const Liste& liste);

struct Skildpadde {
    double x = 0, y = 0, retning = 0;
    friend bool operator==(const Skildpadde&, const Skildpadde&) = default;
};

// Where the turtle would stand if undo took the list back to its first `laengde` actions,
// from where it stands now at the list's end; nothing changes.
Skildpadde skildpadde_efter(const State& s, const Liste& liste, std::size_t laengde);

}  // namespace trelvo
