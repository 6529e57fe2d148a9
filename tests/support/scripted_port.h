#pragma once
// A Port with scripted answers that records what the window's logic asks of it.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/port.h"

namespace trelvo {

class ScriptedPort : public Port {
public:
    // The radio groups and grids start chosen as the window's layout has them.
    ScriptedPort();

    // Answers to sporg, first in, first out; when they run out, default_answer.
    std::deque<bool> answers;
    bool default_answer = false;

    // Raised by vaelg on a colour grid, as the real grid raises its change event.
    std::function<void(Control)> grid_changed;

    std::vector<std::string> questions;
    std::vector<std::string> messages;
    // Sentences told to the screen reader, in order.
    std::vector<std::string> spoken;
    std::map<Control, std::string> captions;
    std::map<std::pair<Control, int>, std::string> items;
    std::map<Control, bool> enabled;
    std::map<Control, int> selection;
    int grid_changes = 0;
    int screen_shown = 0;
    int closed = 0;

    bool sporg(const std::string& tekst) override;
    void meddel(const std::string& tekst) override;
    void sig(const std::string& tekst) override { spoken.push_back(tekst); }
    int valgt(Control c) const override;
    void vaelg(Control c, int index) override;
    void saet_tekst(Control c, const std::string& tekst) override;
    void saet_punkt(Control radiogruppe, int punkt, const std::string& tekst) override;
    void aktiver(Control c, bool til) override;
    void vis_skaerm() override;
    void luk() override;

    // Printing, the clipboard and the help.
    std::optional<PrintTarget> print_answer;       // nothing: the print dialog is cancelled
    std::optional<std::string> name_answer;        // nothing: the name box is cancelled
    bool print_succeeds = true;
    int print_dialogs = 0;
    std::vector<std::string> name_captions;
    std::vector<PrintPage> printed;
    std::vector<raster::Canvas> clipboard;
    struct Help {
        std::string egen_fil;
        bool engelsk;
    };
    std::vector<Help> help;
    std::optional<PrintTarget> udskriftsdialog() override;
    std::optional<std::string> spoerg_navn(const std::string& overskrift) override;
    bool udskriv_side(const PrintPage& side) override;
    void til_klippebord(const raster::Canvas& billede) override;
    void vis_vejledning(const std::string& egen_fil, bool engelsk) override;
    // File dialogs: the names chosen, first in, first out; when they run out, the pupil
    // cancels. Every set-up shown is kept, with whether it was the save dialog.
    struct FileDialog {
        bool save = false;
        FilValg valg;
    };
    std::deque<std::optional<std::string>> file_answers;
    std::vector<FileDialog> file_dialogs;
    std::optional<std::string> gem_som(const FilValg& valg) override;
    std::optional<std::string> aabn(const FilValg& valg) override;

    // The pauses of long work, in order: how far it had come and whether it could stop. The
    // user stops it at the pause numbered stop_at (from 0); never when -1. How many pauses
    // a part of the work makes depends on the machine's speed, so a stop meant for the part
    // that cannot be stopped is asked for as such: at every pause of it.
    struct Pause {
        double andel;
        bool kan_afbrydes;
    };
    std::vector<Pause> pauses;
    int stop_at = -1;
    bool stop_where_unstoppable = false;
    bool arbejder(double andel, bool kan_afbrydes) override
    {
        pauses.push_back({andel, kan_afbrydes});
        if (stop_where_unstoppable && !kan_afbrydes) return false;
        return static_cast<int>(pauses.size()) - 1 != stop_at;
    }

    // Every state of the replay band shown, in order.
    std::vector<ReplayView> replays;
    void vis_replay(const ReplayView& v) override { replays.push_back(v); }
};

bool is_colour_grid(Control c);

}  // namespace trelvo
