#pragma once
// Watching a drawing being made: the band under the drawing area that shows the picture as
// it was after any number of its steps, and the words it speaks. One step is what one undo
// takes back, so a played recording is one step.

#include <array>
#include <cstddef>
#include <string>

namespace trelvo {

// Steps a second the pupil can choose, slowest first.
inline constexpr std::array<int, 5> kReplaySpeeds{1, 2, 4, 8, 16};
inline constexpr int kDefaultReplaySpeed = 2;

// What the band shows; the front ends show exactly this.
struct ReplayView {
    bool open = false;
    std::size_t position = 0;  // steps shown
    std::size_t steps = 0;     // steps in the picture
    bool playing = false;
    int speed = kDefaultReplaySpeed;  // index into kReplaySpeeds
    std::string count;                // "trin 12 af 40"
    std::string play;                 // the play button's caption: play or pause
};

enum class ReplayText {
    Gentag,            // the redo command
    SeTegningen,       // the menu item that opens the band
    Band,              // the band's name for a screen reader
    Slider,
    Back,
    Forward,
    Play,
    Pause,
    Speed,
    Continue,
    Close,
    Count,             // the counter's name
};

// UTF-8.
std::string replay_text(ReplayText t, bool engelsk);
// "trin 12 af 40" / "step 12 of 40".
std::string replay_count(std::size_t position, std::size_t steps, bool engelsk);
// "4 trin i sekundet" / "4 steps a second", for the speed choice's items.
std::string replay_speed_name(int index, bool engelsk);

}  // namespace trelvo
