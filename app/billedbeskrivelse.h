#pragma once
// The whole picture in words, for a pupil who cannot see it: the lines as paths of lattice
// steps, the closed ones named when they are a figure a pupil knows, every fill with the
// figure it lies in, and the turtle. Worked out on whole lattice points from the picture's
// list, so a rounding of the pixels can never turn a square into something else.

#include <optional>
#include <string>
#include <vector>

#include "turtle/state.h"

namespace trelvo {

// A lattice point as whole numbers from the start point, right and up. On the square
// lattices one step each way; on the isometric one a column (half a step's width across)
// and a half row, so a step straight up is (0, 2) and one up to the right (1, 1).
struct Gitterpunkt {
    long long p = 0;
    long long q = 0;
    friend bool operator==(const Gitterpunkt&, const Gitterpunkt&) = default;
};

// One straight run of equal steps.
struct Straekning {
    Gitterpunkt skridt;  // one step of it
    long long antal = 0;
};

struct Sti {
    raster::Colour farve = 0;
    Gitterpunkt start;
    std::vector<Straekning> straekninger;
    long long trin = 0;
    bool lukket = false;  // ends where it began and encloses something
    // Twice the enclosed area in lattice units, signed by the way round; 0 when open.
    long long dobbelt_areal = 0;
};

// The picture list's drawn lines as paths: steps with the pen down that follow one another
// in one colour. A step with the pen up, a jump or another colour starts a new path; turns
// and fills do not break one.
std::vector<Sti> stier(const State& s, const Liste& liste);

// The smallest closed path around a pixel of the drawing area, as an index into stier,
// or nothing when the point lies outside every closed path.
std::optional<std::size_t> omsluttende_sti(const State& s, const std::vector<Sti>& alle, double x, double y);

// One path in words, without its number: "a red path of 8 steps: up 2, right 2, down 2,
// left 2; it closes: a square with sides of 2 steps".
std::string beskriv_sti(const State& s, const Sti& sti, bool engelsk);

// The figure a closed path makes, "a square with sides of 2 steps", or empty when it is
// none of those a pupil is taught.
std::string figurnavn(const State& s, const Sti& sti, bool engelsk);

// The whole picture and the turtle, in the interface's language.
std::string beskriv_billedet(const State& s);

}  // namespace trelvo
