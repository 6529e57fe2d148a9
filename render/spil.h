#pragma once
// The tape recorder's playback: the recording laid down at the turtle, turned to its heading.

#include "raster/canvas.h"
#include "turtle/state.h"

namespace trelvo {

struct Punkter {
    double X1, Y1, X2, Y2;
};

// Maps the two points of a recorded action, made from the centre heading up, onto the
// turtle's place and heading. The results are not rounded.
Punkter transformer(const State& s, double x1, double y1, double x2, double y2);

// On the 45° lattice only a quarter turn maps the lattice onto itself; a recording turned
// to a diagonal heading would put every step between the dots. Other lattices take any
// heading the turtle can reach.
bool kan_afspilles(const State& s);

// Draws the recording on the canvas at the turtle and appends it to the picture list
// between a spil_start and a spil_slut, so one undo takes the whole block away. The turtle
// ends at the mapped end of the last recorded action. The recording is left as it was.
void spil(State& s, raster::Canvas& canvas);

}  // namespace trelvo
