/*
 * Routes arrow-key presses to the turtle's moves; each move draws on the given canvas and records
 * its action on the active list, so any other message or key falls through unhandled.
 */
#include "turtle/keys.h"

#include "turtle/moves.h"

namespace trelvo {

bool AppMessage(State& s, raster::Canvas& skaerm, unsigned message, unsigned key)
{
    if (message != WM_KEYDOWN) return false;
    switch (key) {
    case VK_LEFT:
        vdrej(s, skaerm);
        return true;
    case VK_UP:
        frem(s, skaerm);
        return true;
    case VK_RIGHT:
        hdrej(s, skaerm);
        return true;
    case VK_DOWN:
        bak(s, skaerm);
        return true;
    default:
        return false;
    }
}

}  // namespace trelvo
