#pragma once
// Rebuilding the picture from a list, and the two shared redraw sequences.

#include "raster/canvas.h"
#include "turtle/state.h"

namespace trelvo {

// Draws one action as a rebuild does: a step's line, a fill; other kinds draw nothing.
// A step leaves the pen with its own width and colour.
void tegn_handling(const handling& h, raster::Canvas& canvas);

// The lattice, then every action of the list in order. While recording, the turtle
// follows each action to its end.
void gentegn(State& s, const Liste& liste, raster::Canvas& canvas);

// Rebuilds the list into bitmap (white, black frame, lattice, actions, cursor) and
// copies it to the screen canvas at its current size.
void opfrisk(State& s, const Liste& liste, raster::Canvas& bitmap, raster::Canvas& skaerm);

// The screen canvas to an empty lattice with the cursor; lists and bitmap untouched.
void ryd_skaerm(const State& s, raster::Canvas& skaerm);

}  // namespace trelvo
