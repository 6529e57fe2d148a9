// The window's logic held to the table of commands and states: what may run now, the
// controls that show it, and the questions before work that no file holds is replaced.

#include <filesystem>
#include <utility>

#include "app/egne_tekster.h"
#include "app/file_reasons.h"
#include "app/handlingstekst.h"
#include "app/list_fingerprint.h"
#include "app/load_work.h"
#include "app/tekster.h"
#include "app/tform1.h"
#include "turtle/undo.h"

namespace trelvo {

namespace {

// Every field down to its bits, so that a list taken back by undo to what the file holds
// counts as saved again, and any other change does not.
std::uint64_t fingerprint(const Liste& liste) { return list_fingerprint(liste, 0, liste.size()); }

int kind(files::FilArt art) { return art == files::FilArt::billede ? 0 : 1; }

}  // namespace

Situation TForm1::situation() const { return {s_.optager, replay_.open, gallery_, boxes_ > 0}; }

bool TForm1::may(Command c)
{
    const Situation now = situation();
    if (command_rule(c, now) != Rule::refused) return true;
    // The timer is no one's press; everything else a pupil did is answered.
    if (c != Command::ReplayTick) sig(refusal_sentence(now, engelsk(s_)));
    return false;
}

void TForm1::update_controls()
{
    const Situation now = situation();
    for (std::size_t i = 0; i < static_cast<std::size_t>(Command::Count); ++i) {
        const auto c = static_cast<Command>(i);
        if (const auto control = command_control(c)) port_.aktiver(*control, command_rule(c, now) != Rule::refused);
    }
    // The Gitter menu holds nothing but the lattices.
    port_.aktiver(Control::Model1, command_rule(Command::Lattice90, now) != Rule::refused);
}

bool TForm1::ask(const std::string& tekst)
{
    BoxOpen box(boxes_);
    return port_.sporg(tekst);
}

void TForm1::tell(const std::string& tekst)
{
    BoxOpen box(boxes_);
    port_.meddel(tekst);
}

void TForm1::gallery_shown(bool shown)
{
    if (gallery_ == shown) return;
    gallery_ = shown;
    update_controls();
    if (!shown) port_.focus_drawing_area();
}

bool TForm1::unsaved(files::FilArt art) const
{
    const Liste& liste = art == files::FilArt::billede ? s_.billede : s_.optagelse;
    return !liste.empty() && fingerprint(liste) != saved_[kind(art)];
}

void TForm1::mark_saved(files::FilArt art)
{
    saved_[kind(art)] = fingerprint(art == files::FilArt::billede ? s_.billede : s_.optagelse);
}

bool TForm1::may_replace(files::FilArt art)
{
    if (!unsaved(art)) return true;
    const bool billede = art == files::FilArt::billede;
    return ask(egen_tekst(billede ? EgenTekst::ErstatTegning : EgenTekst::ErstatOptagelse, engelsk(s_)));
}

bool TForm1::watch_picture(const std::string& navn)
{
    if (!may(Command::WatchPicture)) return false;
    LoadWork arbejde(port_);
    std::optional<files::IndlaestFil> fil = read_file(files::FilArt::billede, navn, arbejde);
    if (!fil) return false;
    close_replay();
    // The picture on its own lattice, around the drawing area's centre; what the pupil has
    // drawn, recorded and undone stays untouched beside it.
    State v;
    v.model = fil->model;
    v.afstand = fil->afstand;
    v.stregbredde = s_.stregbredde;
    v.stregfarve = s_.stregfarve;
    v.fyldfarve = s_.fyldfarve;
    v.kravl = s_.kravl;
    v.markoer_stoerrelse = s_.markoer_stoerrelse;
    v.midt_x = s_.midt_x;
    v.midt_y = s_.midt_y;
    v.tegne_bredde = s_.tegne_bredde;
    v.tegne_hoejde = s_.tegne_hoejde;
    v.tekster = s_.tekster;
    v.tekster_utf8 = s_.tekster_utf8;
    v.start_mappe = s_.start_mappe;
    nulstil(v);
    v.billede = std::move(fil->liste);
    if (!v.billede.empty()) {
        v.pos_x = v.billede.back().x2;
        v.pos_y = v.billede.back().y2;
        v.retning = v.billede.back().retning_efter;
    }
    view_ = std::move(v);
    // Its name is said with the band's start, which would otherwise drown it.
    const std::filesystem::path sti(navn);
    sig(efter_hent(*view_, true, vist_navn(sti.filename().string()), vist_navn(sti.parent_path().string())));
    lige_hentet_ = true;
    aabn_replay(!view_->billede.empty());
    if (!replay_.open) view_.reset();
    return replay_.open;
}

bool TForm1::adopt_view()
{
    if (!view_) return true;
    if (!may_replace(files::FilArt::billede) || !may_change_model(files::FilArt::billede, view_->model)) return false;
    State v = std::move(*view_);
    view_.reset();
    if (v.model != s_.model) skift_model(v.model);
    take_picture(std::move(v.billede), v.afstand, nullptr);
    // As loaded from its file: what continuing takes back is work of the pupil's own.
    mark_saved(files::FilArt::billede);
    if (ved_fil_) ved_fil_(files::FilArt::billede);
    return true;
}

}  // namespace trelvo
