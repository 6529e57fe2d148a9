/*
 * Keeps the program's own words as Danish–English pairs in one table, indexed by the position of
 * each EgenTekst enumerator. egne_tekst picks the pair and returns one half, and engelsk reads the
 * language word from the loaded texts. Callers usually pass the result of engelsk(s) as the flag,
 * so every word follows the texts file's language.
 */
#include "app/egne_tekster.h"

#include <array>
#include <cstddef>

namespace trelvo {

namespace {

struct Par {
    const char* dansk;
    const char* engelsk;
};

// In the order of EgenTekst. The Danish hints are the ones the window has always had.
constexpr auto kTekster = std::to_array<Par>({
    {"frem", "forward"},
    {"bak", "back"},
    {"drej til venstre", "turn left"},
    {"drej til højre", "turn right"},
    {"start optagelse", "start recording"},
    {"afslut optagelse", "stop recording"},
    {"afspil optagelse", "play the recording"},
    {"fortryd", "undo"},
    {"slet hele tegningen", "delete the whole drawing"},
    {"vælg stregens farve", "choose the line colour"},
    {"vælg farven til udfyldning", "choose the fill colour"},
    {"gitterets finhed", "fineness of the lattice"},
    {"stregens bredde", "line width"},
    {"kravl eller flyv", "crawl or fly"},
    {"stregens farve", "line colour"},
    {"fyldfarve", "fill colour"},
    {"tegneflade", "drawing area"},
    {"Hjælp", "Help"},
    {"Vejledning", "Guide"},
    {"Billede model1", "Picture model1"},
    {"Billede model2", "Picture model2"},
    {"Billede model3", "Picture model3"},
    {"Opt. model1", "Rec. model1"},
    {"Opt. model2", "Rec. model2"},
    {"Opt. model3", "Rec. model3"},
    {"Billede ", "Picture "},
    {"Optagelse", "Recording"},
    {"Beskriv billedet", "Describe the picture"},
    {"Ønsker du at skifte  model (en evt. båndoptagelse slettes)",
     "Do you want to change the lattice? (any recording will be deleted)"},
    {"Ønsker du at skifte  model (en evt. tegning slettes)",
     "Do you want to change the lattice? (any drawing will be deleted)"},
    {"Gemmes som %1", "Will be saved as %1"},
    {"Der er ingen fil, der hedder %1, i mappen %2", "There is no file called %1 in the folder %2"},
});

// This checks only the count: adding an enumerator without a pair fails to compile. It cannot
// catch a pair placed out of order, and a misplaced pair would show under the wrong control.
static_assert(kTekster.size() == static_cast<std::size_t>(EgenTekst::FindesIkke) + 1);

}  // namespace

// Entry 31 of the loaded texts holds the language word; anything other than exactly "engelsk"
// counts as Danish.
bool engelsk(const State& s) { return s.tekster[31] == "engelsk"; }

std::string egen_tekst(EgenTekst t, bool engelsk)
{
    // The enumerator's value is the row, so this depends on the table keeping the enum's order.
    const Par& p = kTekster[static_cast<std::size_t>(t)];
    return engelsk ? p.engelsk : p.dansk;
}

}  // namespace trelvo
