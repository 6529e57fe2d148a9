#pragma once
// The arrow keys as the program sees them, free of any toolkit: the window's event
// filter translates its key presses into these codes.

#include "raster/canvas.h"
#include "turtle/state.h"

namespace trelvo {

inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned VK_LEFT = 37;
inline constexpr unsigned VK_UP = 38;
inline constexpr unsigned VK_RIGHT = 39;
inline constexpr unsigned VK_DOWN = 40;

// Left turns left, up steps forward, right turns right, down steps back. Returns
// whether the message was taken (then no control may see it).
bool AppMessage(State& s, raster::Canvas& skaerm, unsigned message, unsigned key);

}  // namespace trelvo
