#pragma once
// The pupil's four basic commands. They draw on the screen canvas directly and record
// each action on the active list.

#include "raster/canvas.h"
#include "turtle/state.h"

namespace trelvo {

// The heading's constant: every angle in degrees becomes radians with this value of pi.
inline constexpr double kPi = 3.1415927;
inline double radianer(double grader) { return grader / 180.0 * kPi; }

void frem(State& s, raster::Canvas& skaerm);
void bak(State& s, raster::Canvas& skaerm);
void hdrej(State& s, raster::Canvas& skaerm);
void vdrej(State& s, raster::Canvas& skaerm);

// Crawl or fly: item 0 pen down, item 1 pen up, anything else leaves it.
void vaelg_kravl(State& s, int valgt);

// The turtle cursor, drawn so that drawing it twice restores every pixel. Leaves the
// pen with stregfarve, pmCopy and stregbredde.
void tegn_markoer(const State& s, raster::Canvas& canvas);

}  // namespace trelvo
