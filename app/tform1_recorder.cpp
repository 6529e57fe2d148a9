// The tape recorder's four buttons.

#include "app/tform1.h"
#include "render/redraw.h"
#include "render/spil.h"
#include "turtle/moves.h"

namespace trelvo {

namespace {

constexpr int kKanIkkeAfspilles = 33;

}  // namespace

void TForm1::SpeedButton7Click()
{
    if (!may(Command::StartRecording)) return;
    if (s_.optager) return;
    s_.optager = true;
    update_controls();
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
    if (!may(Command::StopRecording)) return;
    if (!s_.optager) return;
    s_.pos_x = s_.gemt_x;
    s_.pos_y = s_.gemt_y;
    s_.retning = s_.gemt_retning;
    s_.optager = false;
    update_controls();
    genopbygning_.opfrisk(s_, s_.billede, bitmap_, skaerm_);
    port_.vis_skaerm();
    sig(efter(s_, Besked::OptagelseStoppet));
}

void TForm1::SpeedButton6Click()
{
    if (!may(Command::DeleteRecording)) return;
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
    if (!may(Command::PlayRecording)) return;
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
