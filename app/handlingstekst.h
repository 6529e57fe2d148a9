#pragma once
// What an action did, in one or two sentences a screen reader speaks right after it: the
// step or turn and where the turtle now is, a jump's landing place, a fill's colour and
// figure, what an undo took back, and the window's other commands. Built from the lists
// and the lattice, never from pixels, in the interface's language.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "turtle/state.h"

namespace trelvo {

// "The turtle is 1 step up from the start, heading 90 degrees (right)."
std::string skildpadde_tekst(const State& s);

// One action of a list on its own, lower case and without a full stop, so that it can be
// put into a longer sentence: "a step forward, red line", "a turn left by 90 degrees",
// "a jump to 2 steps right from the start", "a fill with yellow".
std::string beskriv_handling(const State& s, const handling& h);

// After a step, a turn or a jump: the action and then the turtle.
std::string efter_handling(const State& s, const handling& h);

// After a fill: its colour and the figure it lies in; or, outside every figure, that it ran
// into the whole picture (naar_kanten: it reached the drawing area's edge) or filled a
// region other lines close in; or (aendrede false) that nothing changed because the
// region had that colour.
std::string efter_fyld(const State& s, const handling& h, bool aendrede, bool naar_kanten);

// After an undo: what was taken back (the kind of the last action, spil_slut for a whole
// played recording), or that there was nothing to undo.
std::string efter_fortryd(const State& s, std::optional<std::uint8_t> taget);

// The keyboard's fill pointer: where it is and what Enter will do, or (nothing) that it is
// gone and the arrows are the turtle's again. A place in pixels of the drawing area.
std::string efter_fyldmarkoer(const State& s, std::optional<std::pair<int, int>> sted);

enum class Besked {
    Renset,             // the picture cleared
    FinhedGrov,         // the lattice made coarse
    FinhedFin,          // the lattice made fine
    OptagelseStartet,
    OptagelseStoppet,
    OptagelseSlettet,
    OptagelseTom,       // play with nothing recorded
    Afspillet,
    Udskrevet,
};

// After one of the window's other commands; the turtle follows where it moved.
std::string efter(const State& s, Besked b);

// After the lattice model was changed (the model's name, UTF-8), which clears everything.
std::string efter_gitter(const State& s, const std::string& modelnavn);

// After a picture or a recording was loaded or saved: the file's own name and its folder,
// as the file system has them (UTF-8 for the speech).
std::string efter_hent(const State& s, bool billede, const std::string& navn, const std::string& mappe);
std::string efter_gem(const State& s, bool billede, const std::string& navn, const std::string& mappe);

}  // namespace trelvo
