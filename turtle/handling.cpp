#include "turtle/handling.h"

namespace trelvo {

void opdat(Liste& liste, std::uint8_t art, raster::Colour farve, bool streg, double x1, double y1,
           double x2, double y2, double retning_foer, double retning_efter, std::int32_t bredde)
{
    liste.push_back(handling{art, farve, bredde, streg, x1, y1, x2, y2, retning_foer, retning_efter});
}

void slet_liste(Liste& liste)
{
    // clear() keeps the capacity; a pupil who clears usually draws again.
    liste.clear();
}

void glem(Fortrudt& f)
{
    f.handlinger.clear();
    f.trin.clear();
    f.efter = 0;
}

}  // namespace trelvo
