// The four file commands of the "Filer" menu, and loading a file named from outside.
//
// Loading reads and checks the whole file before anything changes, and asks about the model
// only for a file that can be used; saving goes through a temporary file, so the old file
// survives any failure. Every refusal says which file and why.

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "app/egne_tekster.h"
#include "app/file_reasons.h"
#include "app/load_work.h"
#include "app/tekster.h"
#include "app/tform1.h"
#include "files/bounded_read.h"
#include "files/drawing_file.h"
#include "files/file_name.h"
#include "files/number_text.h"
#include "files/safe_save.h"
#include "render/gitter.h"
#include "render/redraw.h"
#include "turtle/undo.h"

namespace trelvo {

namespace {

using files::FilArt;

constexpr int kModelnavn = 7;  // texts 8, 9 and 10 name models 1, 2 and 3
constexpr int kHentOptagelse = 27;
constexpr int kGemOptagelse = 28;
constexpr int kHentBillede = 29;
constexpr int kGemBillede = 30;
constexpr int kFilType = 35;
constexpr int kLavetI = 36;
constexpr int kKanIkkeBenyttes = 37;

// The two dialogs' filters as the main window has always defined them, the names of the
// file types in the interface's language.
std::string gem_filter(const State& s)
{
    const bool en = engelsk(s);
    std::string f;
    const std::pair<EgenTekst, const char*> typer[] = {
        {EgenTekst::BilledeModel1, "*.tb1"},   {EgenTekst::BilledeModel2, "*.tb2"},
        {EgenTekst::BilledeModel3, "*.tb3"},   {EgenTekst::OptagelseModel1, "*.op1"},
        {EgenTekst::OptagelseModel2, "*.op2"}, {EgenTekst::OptagelseModel3, "*.op3"},
    };
    for (const auto& [navn, moenster] : typer) {
        if (!f.empty()) f += '|';
        f += egen_tekst(navn, en) + '|' + moenster;
    }
    return f;
}

std::string hent_filter(const State& s)
{
    const bool en = engelsk(s);
    return egen_tekst(EgenTekst::Billede, en) + "|*.tb*|" + egen_tekst(EgenTekst::Optagelse, en) + "|*.op*";
}

std::string modelnavn(const State& s, int model)
{
    return model >= 1 && model <= 3 ? tekst(s, kModelnavn + model) : std::string{};
}

// A full name as the speech reads it: the file's own name, and the folder it lies in.
std::pair<std::string, std::string> navn_og_mappe(const std::string& navn)
{
    const std::filesystem::path sti(navn);
    return {vist_navn(sti.filename().string()), vist_navn(sti.parent_path().string())};
}

}  // namespace

void TForm1::Gembillede1Click() { gem_fil(FilArt::billede); }

void TForm1::Gemoptagelse1Click() { gem_fil(FilArt::optagelse); }

void TForm1::Hentbillede1Click()
{
    if (auto navn = port_.aabn({tekst(s_, kHentBillede), hent_filter(s_), 1, {}, {}}))
        indlaes(FilArt::billede, *navn);
}

void TForm1::Gem1Click()
{
    if (auto navn = port_.aabn({tekst(s_, kHentOptagelse), hent_filter(s_), 2, {}, {}}))
        indlaes(FilArt::optagelse, *navn);
}

bool TForm1::hent_fil(const std::string& navn)
{
    // A file dropped on the window while the replay is open is watched no more than any
    // other change: the drawing comes back first.
    Replay_close();
    if (const auto art = files::art_af_navn(navn)) return indlaes(*art, navn);
    port_.meddel(tekst(s_, kFilType));
    return false;
}

void TForm1::gem_fil(FilArt art)
{
    const bool billede = art == FilArt::billede;
    const std::string endelse = std::string(files::stamme(art).substr(1)) +
                                static_cast<char>('0' + s_.model);
    const Port::FilValg valg{tekst(s_, billede ? kGemBillede : kGemOptagelse), gem_filter(s_),
                             s_.model + (billede ? 0 : 3), "*." + endelse, endelse};
    const auto navn = port_.gem_som(valg);
    if (!navn) return;
    // "*.tb2" is the dialog's proposal as a filter; it ends like a picture's name but is none.
    if (files::er_filter(*navn)) {
        port_.meddel(fil_besked(s_, *navn, files::FilGrund::navn_er_filter));
        return;
    }
    // A name for another kind or model would be read back as the wrong thing.
    if (!files::navn_til_gem(*navn, art, s_.model)) {
        port_.meddel(tekst(s_, kFilType));
        return;
    }
    const Liste& liste = billede ? s_.billede : s_.optagelse;
    // A list longer than any file may hold would be saved and then refused on loading.
    if (liste.size() > files::kStoersteAntal) {
        port_.meddel(fil_besked(s_, *navn, files::FilGrund::for_stor));
        return;
    }
    const std::error_code fejl = files::gem_sikkert(*navn, [&](std::ostream& ud) {
        return files::gem_liste(ud, s_.model, s_.afstand, s_.midt_x, s_.midt_y, liste);
    });
    if (fejl) {
        port_.meddel(fil_besked(s_, *navn, fejl, false));
        return;
    }
    const auto [fil, mappe] = navn_og_mappe(*navn);
    sig(efter_gem(s_, billede, fil, mappe));
    if (ved_fil_) ved_fil_(art);
}

bool TForm1::indlaes(FilArt art, const std::string& navn)
{
    if (!files::navn_til_hent(navn, art)) {
        port_.meddel(tekst(s_, kFilType));
        return false;
    }
    // A folder, a pipe or a device by a drawing file's name is refused before a byte is read
    // (a pipe would block, a device never end), and so is a file too large for any list.
    files::LaestFil ind;
    if (const std::error_code e = ind.aabn(navn, files::stoerste_fil())) {
        port_.meddel(fil_besked(s_, navn, e, true));
        return false;
    }
    // A picture of millions of actions takes seconds: the window shows how far the load has
    // come, and the user may stop the reading, which changes nothing.
    LoadWork arbejde(port_);
    arbejde.reading();
    files::Hentet hentet = files::hent_liste(ind.stroem(), s_.midt_x, s_.midt_y, arbejde, ind.stoerrelse());
    if (!hentet.ok() && hentet.fejl().art == files::FilFejlArt::cancelled) return false;
    if (!hentet.ok()) {
        port_.meddel(fil_besked(s_, navn, grund_af(hentet.fejl()), hentet.fejl().linje,
                                files::FilFejl{hentet.fejl()}.beskrivelse()));
        return false;
    }
    files::IndlaestFil fil = std::move(hentet).fil();

    if (fil.model != s_.model) {
        const bool billede = art == FilArt::billede;
        // Not among the 40 texts: our own, in the interface's language.
        const EgenTekst spoergsmaal = billede ? EgenTekst::SkiftModelForBillede : EgenTekst::SkiftModelForOptagelse;
        if (!port_.sporg(egen_tekst(spoergsmaal, engelsk(s_)))) {
            port_.meddel(tekst(s_, kLavetI) + " " + modelnavn(s_, fil.model) + " " +
                         tekst(s_, kKanIkkeBenyttes) + " " + modelnavn(s_, s_.model));
            return false;
        }
        skift_model(fil.model);
    }

    if (art == FilArt::optagelse) {
        s_.optagelse = std::move(fil.liste);
        glem(s_.gentag_optagelse);
        // A recording is always played on the lattice in force, so it takes its spacing.
        if (fil.afstand != s_.afstand) {
            if (s_.afstand == 12) reguler_ned(s_, s_.optagelse);
            if (s_.afstand == 24) reguler_op(s_, s_.optagelse);
        }
        const auto [fil_navn, mappe] = navn_og_mappe(navn);
        sig(efter_hent(s_, false, fil_navn, mappe));
        if (ved_fil_) ved_fil_(art);
        return true;
    }

    s_.billede = std::move(fil.liste);
    // The recording's undone actions would miss the rescaling below.
    glem_gentag(s_);
    // A recording kept through the load follows the picture's spacing, as it does when the
    // pupil changes the fineness, so that it still plays back on the dots.
    if (fil.afstand != s_.afstand) {
        if (fil.afstand == 12) reguler_ned(s_, s_.optagelse);
        if (fil.afstand == 24) reguler_op(s_, s_.optagelse);
    }
    s_.afstand = fil.afstand;
    // Chosen without its click: the spacing is already in force, so there is nothing to rescale.
    port_.vaelg(Control::RadioGroup3, fil.afstand == 12 ? 1 : 0);
    if (!s_.billede.empty()) {
        const handling& sidste = s_.billede.back();
        s_.pos_x = sidste.x2;
        s_.pos_y = sidste.y2;
        s_.retning = sidste.retning_efter;
    }
    arbejde.rebuilding();
    genopbygning_.opfrisk(s_, s_.billede, bitmap_, skaerm_, static_cast<std::size_t>(-1), &arbejde);
    port_.vis_skaerm();
    const auto [fil_navn, mappe] = navn_og_mappe(navn);
    sig(efter_hent(s_, true, fil_navn, mappe));
    if (ved_fil_) ved_fil_(art);
    return true;
}

}  // namespace trelvo
