#pragma once
// Rebuilding the picture from a list, and the two shared redraw sequences.

#include <cstddef>

#include "raster/canvas.h"
#include "turtle/state.h"

namespace trelvo {

// What gentegn draws for one action: a line for a step, a flood fill for a fill,
// nothing for the other kinds. Leaves the pen width as the action set it. Answers the
// pixels a fill coloured (0 for anything else).
std::size_t tegn_handling(const handling& h, raster::Canvas& canvas);

// White with a one-pixel black frame of bredde by hoejde at the top left, as the drawing
// area looks before anything is on it; pixels outside that rectangle are left as they are.
void blank(raster::Canvas& canvas, int bredde, int hoejde);

// The lattice, then every action of the list in order. While recording, the turtle
// follows each action to its end.
void gentegn(State& s, const Liste& liste, raster::Canvas& canvas);

// Rebuilds the list into bitmap (white, black frame, lattice, actions, cursor) and
// copies it to the screen canvas at its current size.
void opfrisk(State& s, const Liste& liste, raster::Canvas& bitmap, raster::Canvas& skaerm);

// The screen canvas to an empty lattice with the cursor; lists and bitmap untouched.
void ryd_skaerm(const State& s, raster::Canvas& skaerm);

}  // namespace trelvo
