#pragma once
// One recorded action of the pupil, and the lists that own them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/canvas.h"

namespace trelvo {

// Kinds of action. 5 is not used; files may hold any other 8-bit value, which is kept.
inline constexpr std::uint8_t trin = 1;        // step
inline constexpr std::uint8_t fyld = 2;        // flood fill
inline constexpr std::uint8_t drej = 3;        // turn
inline constexpr std::uint8_t hop = 4;         // jump by left click
inline constexpr std::uint8_t spil_start = 6;  // before a played-back block
inline constexpr std::uint8_t spil_slut = 7;   // after a played-back block

struct handling {
    std::uint8_t art = 0;
    raster::Colour farve = 0;
    std::int32_t bredde = 0;
    bool streg = false;
    double x1 = 0, y1 = 0;
    double x2 = 0, y2 = 0;
    double retning_foer = 0;
    double retning_efter = 0;

    friend bool operator==(const handling&, const handling&) = default;
};

// An action list in order, first to last. Appending and removing at the end are O(1).
using Liste = std::vector<handling>;

void opdat(Liste& liste, std::uint8_t art, raster::Colour farve, bool streg, double x1, double y1,
           double x2, double y2, double retning_foer, double retning_efter, std::int32_t bredde);

void slet_liste(Liste& liste);

// What Ups took back from one list, so that Gentag can bring it back: the actions as they
// were taken off (the last taken on top, so each step lies reversed), and how many actions
// each step held. It belongs to the list only while the list is as long as it was left;
// any other action that changes the list makes it stale.
struct Fortrudt {
    Liste handlinger;
    std::vector<std::size_t> trin;
    std::size_t efter = 0;
};

void glem(Fortrudt& f);

}  // namespace trelvo
