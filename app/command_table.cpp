#include "app/command_table.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace trelvo {

namespace {

constexpr Rule A = Rule::allowed;
constexpr Rule R = Rule::refused;
constexpr Rule Q = Rule::asks;

struct Row {
    Command command;
    const char* id;
    std::optional<Control> control;
    // drawing, recording, replay open, gallery open, a box open
    Rule drawing, recording, replay, gallery, box;
};

constexpr std::nullopt_t none = std::nullopt;

// One row a command. A recording may not change the lattice, load, save or print half made;
// the replay shows a part of the picture, so nothing may draw on it or act on the whole list;
// the class's pictures and a box are modal: only what they offer themselves runs.
// clang-format off
constexpr auto kTable = std::to_array<Row>({
//   command                    id                             control                               draw rec  replay gallery box
    {Command::Forward,          "SpeedButton1",                Control::SpeedButton1,                A,   A,   R,     R,      R},
    {Command::Back,             "SpeedButton2",                Control::SpeedButton2,                A,   A,   R,     R,      R},
    {Command::TurnLeft,         "SpeedButton3",                Control::SpeedButton3,                A,   A,   R,     R,      R},
    {Command::TurnRight,        "SpeedButton4",                Control::SpeedButton4,                A,   A,   R,     R,      R},
    // In the replay the arrows step it.
    {Command::Arrows,           "arrows",                      none,                                 A,   A,   A,     R,      R},
    {Command::CrawlOrFly,       "RadioGroup1",                 Control::RadioGroup1,                 A,   A,   A,     R,      R},
    {Command::LineWidth,        "RadioGroup2",                 Control::RadioGroup2,                 A,   A,   A,     R,      R},
    {Command::Fineness,         "RadioGroup3",                 Control::RadioGroup3,                 A,   R,   R,     R,      R},
    {Command::LineColour,       "ColorGrid1",                  Control::ColorGrid1,                  A,   A,   A,     R,      R},
    {Command::FillColour,       "ColorGrid2",                  Control::ColorGrid2,                  A,   A,   A,     R,      R},
    {Command::Undo,             "Button1",                     Control::Button1,                     A,   A,   R,     R,      R},
    {Command::Redo,             "Gentag1",                     Control::Gentag1,                     A,   A,   R,     R,      R},
    {Command::Clear,            "Button2",                     Control::Button2,                     Q,   R,   R,     R,      R},
    {Command::AreaClick,        "PaintBox1",                   none,                                 A,   A,   R,     R,      R},
    {Command::FillPointer,      "PaintBox1Enter",              none,                                 A,   A,   R,     R,      R},
    // Start while recording and stop while not change nothing: the pair shows the recorder.
    {Command::StartRecording,   "SpeedButton7",                Control::SpeedButton7,                A,   A,   R,     R,      R},
    {Command::StopRecording,    "SpeedButton8",                Control::SpeedButton8,                A,   A,   R,     R,      R},
    {Command::PlayRecording,    "SpeedButton5",                Control::SpeedButton5,                A,   R,   R,     R,      R},
    {Command::DeleteRecording,  "SpeedButton6",                Control::SpeedButton6,                A,   A,   R,     R,      R},
    {Command::LoadRecording,    "Gem1",                        Control::Gem1,                        Q,   R,   R,     R,      R},
    {Command::SaveRecording,    "Gemoptagelse1",               Control::Gemoptagelse1,               A,   R,   R,     R,      R},
    {Command::LoadPicture,      "Hentbillede1",                Control::Hentbillede1,                Q,   R,   R,     R,      R},
    {Command::SavePicture,      "Gembillede1",                 Control::Gembillede1,                 A,   R,   R,     R,      R},
    {Command::Print,            "Udskrivbillede1",             Control::Udskrivbillede1,             A,   R,   R,     R,      R},
    {Command::Gallery,          "Klassenstegninger1",          Control::Klassenstegninger1,          A,   R,   A,     R,      R},
    {Command::Exit,             "Afslut1",                     Control::Afslut1,                     Q,   Q,   Q,     R,      R},
    {Command::Copy,             "Kopierbilledetilklippebord1", Control::Kopierbilledetilklippebord1, A,   A,   R,     R,      R},
    {Command::Describe,         "Beskrivbilledet1",            Control::Beskrivbilledet1,            A,   A,   A,     R,      R},
    {Command::Lattice90,        "Kvadratgitter90grader1",      Control::Kvadratgitter90grader1,      Q,   R,   R,     R,      R},
    {Command::Lattice45,        "Kvadratgitter45grader1",      Control::Kvadratgitter45grader1,      Q,   R,   R,     R,      R},
    {Command::LatticeIsometric, "Isometriskgitter1",           Control::Isometriskgitter1,           Q,   R,   R,     R,      R},
    {Command::Help,             "Vejledning1",                 Control::Vejledning1,                 A,   A,   A,     R,      R},
    {Command::WatchDrawing,     "Seetegningenblivetil1",       Control::Seetegningenblivetil1,       A,   R,   R,     R,      R},
    // The band's controls are shown only while it is open.
    {Command::ReplayBack,       "Replay_back",                 none,                                 R,   R,   A,     R,      R},
    {Command::ReplayForward,    "Replay_forward",              none,                                 R,   R,   A,     R,      R},
    {Command::ReplayPlay,       "Replay_play",                 none,                                 R,   R,   A,     R,      R},
    {Command::ReplaySlider,     "Replay_slider",               none,                                 R,   R,   A,     R,      R},
    {Command::ReplaySpeed,      "Replay_speed",                none,                                 R,   R,   A,     R,      R},
    {Command::ReplayKeys,       "Replay_key",                  none,                                 R,   R,   A,     R,      R},
    {Command::ReplayTick,       "Replay_tick",                 none,                                 R,   R,   A,     R,      R},
    // Continuing from an opened picture makes it the drawing.
    {Command::ReplayContinue,   "Replay_continue",             none,                                 R,   R,   Q,     R,      R},
    {Command::ReplayClose,      "Replay_close",                none,                                 R,   R,   A,     R,      R},
    // Opened as a view in the replay: the drawing stays as it is under it.
    {Command::WatchPicture,     "tile",                        none,                                 A,   R,   A,     A,      R},
    // The replay closes first, then it loads as the menu command does.
    {Command::DropFile,         "drop",                        none,                                 Q,   R,   Q,     R,      R},
    {Command::CommandLineFile,  "command-line",                none,                                 Q,   R,   Q,     R,      R},
    {Command::KeptDrawing,      "kept",                        none,                                 Q,   R,   R,     R,      R},
});
// clang-format on

static_assert(kTable.size() == static_cast<std::size_t>(Command::Count));

constexpr bool in_order()
{
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].command != static_cast<Command>(i)) return false;
    return true;
}
static_assert(in_order(), "one row a command, in the order of Command");

const Row& row(Command c) { return kTable[static_cast<std::size_t>(c)]; }

}  // namespace

Rule command_rule(Command c, const Situation& now)
{
    const Row& r = row(c);
    // The state on top decides: a box over the gallery over the replay over the drawing,
    // recorded or not. (The replay and the gallery never open over a recording.)
    if (now.box) return r.box;
    if (now.gallery) return r.gallery;
    if (now.replay) return r.replay;
    return now.recording ? r.recording : r.drawing;
}

const char* command_id(Command c) { return row(c).id; }

std::optional<Command> command_by_id(const std::string& id)
{
    for (const Row& r : kTable)
        if (id == r.id) return r.command;
    return std::nullopt;
}

std::optional<Control> command_control(Command c) { return row(c).control; }

std::string refusal_sentence(const Situation& now, bool english)
{
    if (now.box) return english ? "Not now: answer the open box first." : "Ikke nu: svar først på den åbne boks.";
    if (now.gallery) return english ? "Not while the class's pictures are open." : "Ikke mens klassens tegninger er åbne.";
    if (now.recording) return english ? "Not while recording." : "Ikke mens der optages.";
    if (now.replay) return english ? "Not while the replay is open. Escape closes it." : "Ikke mens afspilningen er åben. Escape lukker den.";
    return english ? "That cannot be done now." : "Det kan ikke gøres nu.";
}

}  // namespace trelvo
