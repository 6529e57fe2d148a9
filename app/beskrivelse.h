#pragma once
// What the drawing area shows, in words, for a pupil who cannot see it: where the turtle
// stands, where it points, whether it draws, in which colour, and how much the picture
// holds; and where the keyboard's fill pointer is. Both front ends read these words to a
// screen reader, so they are made here once, in the interface's language.

#include <optional>
#include <string>

#include "raster/canvas.h"
#include "turtle/state.h"

namespace trelvo {

// The name of one of the sixteen colours of the grids; a colour outside the table is
// named by its red, green and blue values.
std::string farvenavn(raster::Colour farve, bool engelsk);

// A place in lattice steps from the start point, right and up: "2 steps right and 3 steps
// up from the start", "on the start point".
std::string sted(const State& s, double x, double y, bool engelsk);
// A heading of the program (0 right, -90 up) as a pupil's compass: "90 degrees (right)".
std::string retning(double grader, bool engelsk);

struct Punkt {
    int x = 0;
    int y = 0;
};

// One sentence or two: the turtle, the recorder when it runs, and the fill pointer when
// it is shown. Places are counted in lattice steps from the start point, right and up;
// headings in degrees clockwise from up, as on a compass.
std::string beskriv_tegneflade(const State& s, std::optional<Punkt> fyldmarkoer = std::nullopt);

}  // namespace trelvo
