#pragma once
// The drawing state: every program-wide variable lives here, owned by the window's logic.

#include <array>
#include <cstdint>
#include <string>

#include "raster/canvas.h"
#include "turtle/handling.h"

namespace trelvo {

inline constexpr int kAntalTekster = 40;

struct State {
    std::int32_t model = 1;        // 1 square 90°, 2 square 45°, 3 isometric
    std::int32_t afstand = 24;     // lattice spacing: 24 coarse, 12 fine
    std::int32_t stregbredde = 1;  // 1 or 3
    raster::Colour stregfarve = 0;
    raster::Colour fyldfarve = 0;
    bool kravl = true;
    bool optager = false;
    std::int32_t markoer_stoerrelse = 0;
    std::int32_t midt_x = 0, midt_y = 0;
    std::int32_t tegne_bredde = 0, tegne_hoejde = 0;
    double pos_x = 0.0, pos_y = 0.0;
    double retning = 0.0;
    double gemt_x = 0.0, gemt_y = 0.0, gemt_retning = 0.0;
    Liste billede;    // the picture list
    Liste optagelse;  // the recording list
    // What Gentag can bring back to each list.
    Fortrudt gentag_billede;
    Fortrudt gentag_optagelse;
    // Interface texts as the bytes read; tekster_utf8 says how to show them
    // (the whole file was valid UTF-8), otherwise they are Windows-1252.
    std::array<std::string, kAntalTekster> tekster{};
    bool tekster_utf8 = false;
    std::string start_mappe;
};

// The recording list while recording, otherwise the picture list; chosen at each use.
Liste& aktiv_liste(State& s);
const Liste& aktiv_liste(const State& s);

// The turtle to the centre, heading up. Draws nothing, touches no list.
void nulstil(State& s);

// Steps 1 to 8 of the window's first activation for a drawing area of the given size,
// except step 6 (choosing the first cell of the line-colour grid), which is the window's:
// centre (made even), line colour, cursor size, turtle at the centre, bitmap size, extent.
void aktiver(State& s, raster::Canvas& bitmap, int bredde, int hoejde);

}  // namespace trelvo
