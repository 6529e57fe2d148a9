#pragma once
// The mouse on the drawing area: a left click jumps to a lattice point, a right click
// flood-fills the region under the pointer.

#include "raster/canvas.h"
#include "turtle/state.h"

namespace trelvo {

enum class MouseButton { Left, Right, Middle };

// Replaces a pixel point with a lattice point of the current model.
void juster(const State& s, int& x, int& y);

// A mouse button released over the drawing area at (x, y), drawn live on the screen.
void PaintBox1MouseUp(State& s, raster::Canvas& skaerm, MouseButton button, int x, int y);

}  // namespace trelvo
