#pragma once
// What each command of the window may do in each state, in one table (command_table.cpp).
// The handlers consult it themselves, so a command reached by a key, a drop or the command
// line is held to the same rule as its control; the front ends grey their controls from it.
// A new feature adds its rows, and its state as a column.

#include <cstdint>
#include <optional>
#include <string>

#include "app/port.h"

namespace trelvo {

enum class Command : std::uint8_t {
    Forward, Back, TurnLeft, TurnRight, Arrows,
    CrawlOrFly, LineWidth, Fineness, LineColour, FillColour,
    Undo, Redo, Clear,
    AreaClick, FillPointer,
    StartRecording, StopRecording, PlayRecording, DeleteRecording,
    LoadRecording, SaveRecording, LoadPicture, SavePicture, Print, Gallery, Exit,
    Copy, Describe,
    Lattice90, Lattice45, LatticeIsometric,
    Help,
    WatchDrawing,
    ReplayBack, ReplayForward, ReplayPlay, ReplaySlider, ReplaySpeed, ReplayKeys, ReplayTick, ReplayContinue,
    ReplayClose,
    // A picture opened from the class's pictures, to be watched.
    WatchPicture,
    DropFile, CommandLineFile, KeptDrawing,
    Count,
};

enum class Rule : std::uint8_t {
    allowed,
    refused,
    // Asks first whenever it would throw work away that no file holds.
    asks,
};

// The states a command can meet. Recording or not is the drawing's own state; the replay,
// the class's pictures and a box lie over it, and the one on top decides.
struct Situation {
    bool recording = false;
    bool replay = false;
    bool gallery = false;
    // A question, a message or a file dialog of the window is waiting for its answer.
    bool box = false;
};

Rule command_rule(Command c, const Situation& now);

// The id the page and the tests know a command by: its control's component name where it
// has one ("Hentbillede1"), else a plain word ("drop").
const char* command_id(Command c);
std::optional<Command> command_by_id(const std::string& id);

// The control a command is shown by; nothing for keys, clicks, drops and the timer.
std::optional<Control> command_control(Command c);

// Said to the screen reader when a command is refused: why, in a few words (UTF-8).
std::string refusal_sentence(const Situation& now, bool english);

}  // namespace trelvo
