#pragma once
// The sixteen colours both colour grids offer, cell 0 at the top left, row by row.

#include <array>
#include <optional>

#include "raster/canvas.h"

namespace trelvo {

inline constexpr int kAntalFarver = 16;

inline constexpr std::array<raster::Colour, kAntalFarver> farvetabel{
    0x000000,  // black
    0x000080,  // maroon
    0x008000,  // green
    0x008080,  // olive
    0x800000,  // navy
    0x800080,  // purple
    0x808000,  // teal
    0x808080,  // gray
    0xC0C0C0,  // silver
    0x0000FF,  // red
    0x00FF00,  // lime
    0x00FFFF,  // yellow
    0xFF0000,  // blue
    0xFF00FF,  // fuchsia
    0xFFFF00,  // aqua
    0xFFFFFF,  // white
};

// A grid with no chosen cell reports -1; that, or any index past the table, has no colour.
constexpr std::optional<raster::Colour> farve_for_celle(int celle)
{
    if (celle < 0 || celle >= kAntalFarver) return std::nullopt;
    return farvetabel[static_cast<std::size_t>(celle)];
}

}  // namespace trelvo
