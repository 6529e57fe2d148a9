// The tape recorder's four buttons.

#include <array>

#include "app/tform1.h"
#include "render/redraw.h"
#include "render/spil.h"
#include "turtle/moves.h"

namespace trelvo {

namespace {

constexpr int kKanIkkeAfspilles = 33;

// Neither the lattice, nor its fineness, nor a loaded drawing may change under a recording,
// and nothing of it may be saved or printed half made.
constexpr std::array kLaastUnderOptagelse = {
    Control::RadioGroup3, Control::Gem1,            Control::Gemoptagelse1, Control::Hentbillede1,
    Control::Gembillede1, Control::Udskrivbillede1, Control::Model1,        Control::Button2,
    Control::Seetegningenblivetil1,
};

}  // namespace

void TForm1::optager_kontroller(bool til)
{
    for (Control c : kLaastUnderOptagelse) port_.aktiver(c, til);
}

void TForm1::SpeedButton7Click()
{
    if (replay_.open) return;
    if (s_.optager) return;
    optager_kontroller(false);
    s_.optager = true;
    port_.aktiver(Control::SpeedButton5, false);
    s_.gemt_x = s_.pos_x;
    s_.gemt_y = s_.pos_y;
    s_.gemt_retning = s_.retning;
    nulstil(s_);
    // Rebuilding the recording walks the turtle to its end, so a recording started again
    // goes on where it stopped.
    genopbygning_.opfrisk(s_, s_.optagelse, bitmap_, skaerm_);
    port_.vis_skaerm();
    sig(efter(s_, Besked::OptagelseStartet));
}

void TForm1::SpeedButton8Click()
{
    if (replay_.open) return;
    if (!s_.optager) return;
    optager_kontroller(true);
    s_.pos_x = s_.gemt_x;
    s_.pos_y = s_.gemt_y;
    s_.retning = s_.gemt_retning;
    s_.optager = false;
    genopbygning_.opfrisk(s_, s_.billede, bitmap_, skaerm_);
    port_.aktiver(Control::SpeedButton5, true);
    port_.vis_skaerm();
    sig(efter(s_, Besked::OptagelseStoppet));
}

void TForm1::SpeedButton6Click()
{
    if (replay_.open) return;
    slet_liste(s_.optagelse);
    sig(efter(s_, Besked::OptagelseSlettet));
    glem(s_.gentag_optagelse);
    // While idle the screen shows the picture, which has not changed.
    if (!s_.optager) return;
    nulstil(s_);
    ryd_skaerm(s_, skaerm_);
    port_.vis_skaerm();
}

void TForm1::SpeedButton5Click()
{
    if (replay_.open) return;
    tegn_markoer(s_, skaerm_);
    if (!kan_afspilles(s_)) {
        meddel(s_.tekster[kKanIkkeAfspilles]);
        tegn_markoer(s_, skaerm_);
        port_.vis_skaerm();
        return;
    }
    const bool tom = s_.optagelse.empty();
    if (!tom) spil(s_, skaerm_);
    tegn_markoer(s_, skaerm_);
    port_.vis_skaerm();
    sig(efter(s_, tom ? Besked::OptagelseTom : Besked::Afspillet));
}

}  // namespace trelvo
