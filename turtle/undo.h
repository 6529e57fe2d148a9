#pragma once

#include "turtle/state.h"

namespace trelvo {

// Removes the last action of the list and puts the turtle back as that action says.
void fjern_sidste(State& s, Liste& liste);

// The list part of undo: one action, or a whole played-back block from its spil_slut
// back to its spil_start; while recording, one action of the recording list.
// The caller redraws afterwards.
void fortryd(State& s);

}  // namespace trelvo
