/*
 * Implements a Port for tests that logs each request from the window's logic and answers from
 * values the test sets beforehand. Answers for sporg and for both file dialogs are queued and
 * taken front first, and an empty queue gives default_answer or a cancel. The other calls log
 * their argument or add to a counter. A choice on a colour grid stores the new index and then
 * calls grid_changed, so a bound handler runs inside the selection itself.
 */
#include "tests/support/scripted_port.h"

namespace trelvo {

bool is_colour_grid(Control c) { return c == Control::ColorGrid1 || c == Control::ColorGrid2; }

// Starting indices are 0 for the radio groups, 7 for ColorGrid1 and 0 for ColorGrid2; valgt gives
// -1 for any control missing from this map.
ScriptedPort::ScriptedPort()
    : selection{{Control::RadioGroup1, 0}, {Control::RadioGroup2, 0}, {Control::RadioGroup3, 0},
                {Control::ColorGrid1, 7},  {Control::ColorGrid2, 0}}
{
}

// The question is logged even when the queue is empty, so tests can count questions asked after
// the script ran out.
bool ScriptedPort::sporg(const std::string& tekst)
{
    questions.push_back(tekst);
    if (answers.empty()) return default_answer;
    const bool svar = answers.front();
    answers.pop_front();
    return svar;
}

void ScriptedPort::meddel(const std::string& tekst) { messages.push_back(tekst); }

int ScriptedPort::valgt(Control c) const
{
    auto it = selection.find(c);
    return it == selection.end() ? -1 : it->second;
}

// The index is stored before the callback, so a handler reached through grid_changed already reads
// the new value through valgt.
void ScriptedPort::vaelg(Control c, int index)
{
    selection[c] = index;
    if (!is_colour_grid(c)) return;
    ++grid_changes;
    if (grid_changed) grid_changed(c);
}

void ScriptedPort::saet_tekst(Control c, const std::string& tekst) { captions[c] = tekst; }

void ScriptedPort::saet_punkt(Control radiogruppe, int punkt, const std::string& tekst)
{
    items[{radiogruppe, punkt}] = tekst;
}

void ScriptedPort::aktiver(Control c, bool til) { enabled[c] = til; }

void ScriptedPort::vis_skaerm() { ++screen_shown; }

void ScriptedPort::luk() { ++closed; }

std::optional<PrintTarget> ScriptedPort::udskriftsdialog()
{
    ++print_dialogs;
    return print_answer;
}

std::optional<std::string> ScriptedPort::spoerg_navn(const std::string& overskrift)
{
    name_captions.push_back(overskrift);
    return name_answer;
}

bool ScriptedPort::udskriv_side(const PrintPage& side)
{
    printed.push_back(side);
    return print_succeeds;
}

void ScriptedPort::til_klippebord(const raster::Canvas& billede) { clipboard.push_back(billede); }

void ScriptedPort::vis_vejledning(const std::string& egen_fil, bool engelsk)
{
    help.push_back({egen_fil, engelsk});
}

// gem_som and aabn share file_answers, so a script lists its answers in the order the dialogs
// open; a queued nullopt is also a cancel.
std::optional<std::string> ScriptedPort::gem_som(const FilValg& valg)
{
    file_dialogs.push_back({true, valg});
    if (file_answers.empty()) return std::nullopt;
    auto svar = std::move(file_answers.front());
    file_answers.pop_front();
    return svar;
}

std::optional<std::string> ScriptedPort::aabn(const FilValg& valg)
{
    file_dialogs.push_back({false, valg});
    if (file_answers.empty()) return std::nullopt;
    auto svar = std::move(file_answers.front());
    file_answers.pop_front();
    return svar;
}

}  // namespace trelvo
