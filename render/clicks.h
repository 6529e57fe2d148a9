#pragma once
// The mouse on the drawing area: a left click jumps to a lattice point, a right click
// flood-fills the region under the pointer.

#include <cstddef>

#include "raster/canvas.h"
#include "turtle/state.h"

namespace trelvo {

enum class MouseButton { Left, Right, Middle };

// Replaces a pixel point with a lattice point of the current model.
void juster(const State& s, int& x, int& y);

// What a fill did on the screen: how many pixels it coloured (none when the region had
// the fill colour already), and whether it reached the drawing area's edge, which only a
// region no line closes in does.
struct Fyldresultat {
    std::size_t pixels = 0;
    bool naar_kanten = false;
};

// A mouse button released over the drawing area at (x, y), drawn live on the screen.
Fyldresultat PaintBox1MouseUp(State& s, raster::Canvas& skaerm, MouseButton button, int x, int y);

}  // namespace trelvo
