#pragma once
// Readable, exact text forms of the drawing state and of canvases, so that a test can
// compare two of them with one EXPECT_EQ and read the difference on failure.

#include <string>

#include "raster/canvas.h"
#include "turtle/handling.h"
#include "turtle/state.h"

namespace trelvo {

// Doubles are written in their shortest form that reads back to the same bits.
std::string describe(const handling& h);
std::string describe(const Liste& liste);
// Every variable of the state except the interface texts, then both lists.
std::string describe(const State& s);

// Empty when both canvases have the same size and pixels; otherwise the first difference.
std::string pixel_difference(const raster::Canvas& expected, const raster::Canvas& actual);

}  // namespace trelvo
