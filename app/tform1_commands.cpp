// The window's own commands: exit, clear, the lattice model, line width, fineness and
// the two colours.

#include <cassert>

#include "app/farvetabel.h"
#include "app/billedbeskrivelse.h"
#include "app/tekster.h"
#include "app/tform1.h"
#include "render/gitter.h"
#include "render/redraw.h"
#include "turtle/undo.h"

namespace trelvo {

namespace {

constexpr int kSporgSkiftGitter = 24;
constexpr int kSporgRens = 25;
constexpr int kSporgAfslut = 26;
constexpr int kModelnavn = 7;  // texts 8, 9 and 10 name models 1, 2 and 3

}  // namespace

void TForm1::Afslut1Click()
{
    if (sporg(kSporgAfslut)) port_.luk();
}

void TForm1::Button2Click()
{
    if (replay_.open) return;
    if (!sporg(kSporgRens)) return;
    nulstil(s_);
    ryd_skaerm(s_, skaerm_);
    // The recording is the pupil's tool, not part of the picture, so it survives a clear.
    slet_liste(s_.billede);
    glem(s_.gentag_billede);
    port_.vis_skaerm();
    sig(efter(s_, Besked::Renset));
}

void TForm1::gitter_kommando(int ny_model)
{
    if (replay_.open) return;
    if (!sporg(kSporgSkiftGitter)) return;
    // Choosing the model already in use is how a pupil starts afresh, so it clears too.
    skift_model(ny_model);
    sig(efter_gitter(s_, som_utf8(s_, tekst(s_, kModelnavn + ny_model))));
}

void TForm1::Kvadratgitter90grader1Click() { gitter_kommando(1); }
void TForm1::Kvadratgitter45grader1Click() { gitter_kommando(2); }
void TForm1::Isometriskgitter1Click() { gitter_kommando(3); }

void TForm1::skift_model(int ny_model)
{
    assert(ny_model >= 1 && ny_model <= 3);
    // Callers have stored the model already; storing it here as well keeps the lattice,
    // the steps and the lists from ever disagreeing about it.
    s_.model = ny_model;
    nulstil(s_);
    ryd_skaerm(s_, skaerm_);
    // A recording made on another lattice would play back off the dots.
    slet_liste(s_.billede);
    slet_liste(s_.optagelse);
    glem_gentag(s_);
    port_.vis_skaerm();
}

void TForm1::RadioGroup2Click()
{
    switch (port_.valgt(Control::RadioGroup2)) {
    case 0: s_.stregbredde = 1; break;
    case 1: s_.stregbredde = 3; break;
    default: break;
    }
}

void TForm1::RadioGroup3Click()
{
    if (replay_.open) return;
    const std::int32_t foer = s_.afstand;
    vaelg_finhed(s_, port_.valgt(Control::RadioGroup3));
    // What was undone keeps the old spacing's coordinates.
    if (s_.afstand != foer) glem_gentag(s_);
    genopbygning_.opfrisk(s_, s_.billede, bitmap_, skaerm_);
    port_.vis_skaerm();
    if (s_.afstand != foer) sig(efter(s_, s_.afstand == 12 ? Besked::FinhedFin : Besked::FinhedGrov));
}

void TForm1::Beskrivbilledet1Click() { sig(beskriv_billedet(s_)); }

void TForm1::ColorGrid1Change()
{
    if (auto farve = farve_for_celle(port_.valgt(Control::ColorGrid1))) s_.stregfarve = *farve;
}

void TForm1::ColorGrid2Change()
{
    if (auto farve = farve_for_celle(port_.valgt(Control::ColorGrid2))) s_.fyldfarve = *farve;
}

}  // namespace trelvo
