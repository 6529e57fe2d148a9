#pragma once
// The dot lattices and the change of fineness.

#include "raster/canvas.h"
#include "turtle/state.h"

namespace trelvo {

// The lattice of the current model: square for models 1 and 2, isometric for 3,
// nothing for any other value. Dots outside the canvas are skipped.
void gitter(const State& s, raster::Canvas& canvas);
void gitter1(const State& s, raster::Canvas& canvas);
void gitter3(const State& s, raster::Canvas& canvas);

// Coarse to fine: every point halfway towards the centre. Fine to coarse: twice as far.
void reguler_ned(const State& s, Liste& liste);
void reguler_op(const State& s, Liste& liste);

// The state part of choosing the fineness (item 0 coarse, 1 fine): rescales both lists
// and the turtle only when the spacing really changes. The caller redraws.
void vaelg_finhed(State& s, int valgt);

}  // namespace trelvo
