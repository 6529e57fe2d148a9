// The handlers that move the turtle or undo: each draws live on the screen canvas (or
// rebuilds it) and then has the drawing area show it.

#include <cstdint>
#include <optional>
#include <utility>

#include "app/egne_tekster.h"
#include "app/tform1.h"
#include "render/clicks.h"
#include "render/redraw.h"
#include "turtle/keys.h"
#include "turtle/moves.h"
#include "turtle/undo.h"

namespace trelvo {

void TForm1::SpeedButton1Click()
{
    if (replay_.open) return;
    const std::size_t foer = aktiv_liste(s_).size();
    frem(s_, skaerm_);
    port_.vis_skaerm();
    sig_ny_handling(foer);
}

void TForm1::SpeedButton2Click()
{
    if (replay_.open) return;
    const std::size_t foer = aktiv_liste(s_).size();
    bak(s_, skaerm_);
    port_.vis_skaerm();
    sig_ny_handling(foer);
}

void TForm1::SpeedButton3Click()
{
    if (replay_.open) return;
    const std::size_t foer = aktiv_liste(s_).size();
    vdrej(s_, skaerm_);
    port_.vis_skaerm();
    sig_ny_handling(foer);
}

void TForm1::SpeedButton4Click()
{
    if (replay_.open) return;
    const std::size_t foer = aktiv_liste(s_).size();
    hdrej(s_, skaerm_);
    port_.vis_skaerm();
    sig_ny_handling(foer);
}

bool TForm1::AppMessage(unsigned message, unsigned key)
{
    // While the replay is open the arrows walk its steps, and the turtle stays.
    if (replay_.open) return message == WM_KEYDOWN && (key == VK_UP || key == VK_DOWN || Replay_key(key));
    const std::size_t foer = aktiv_liste(s_).size();
    const bool taget = trelvo::AppMessage(s_, skaerm_, message, key);
    if (taget) {
        port_.vis_skaerm();
        sig_ny_handling(foer);
    }
    return taget;
}

void TForm1::RadioGroup1Click() { vaelg_kravl(s_, port_.valgt(Control::RadioGroup1)); }

void TForm1::Button1Click()
{
    if (replay_.open) return;
    // What is taken back is told by its kind: a played recording goes as one block.
    const Liste& liste = aktiv_liste(s_);
    const std::optional<std::uint8_t> taget =
        liste.empty() ? std::nullopt : std::optional<std::uint8_t>(liste.back().art);
    fortryd(s_);
    // Undo only edits the list and the turtle; the screen is rebuilt from the list, which is
    // the master copy, even when there was nothing to undo.
    genopbygning_.opfrisk(s_, aktiv_liste(s_), bitmap_, skaerm_);
    port_.vis_skaerm();
    sig(efter_fortryd(s_, taget));
}

void TForm1::Gentag1Click()
{
    if (replay_.open) return;
    // Nothing to bring back changes nothing, not even the screen.
    if (!gentag(s_)) return;
    genopbygning_.opfrisk(s_, aktiv_liste(s_), bitmap_, skaerm_);
    port_.vis_skaerm();
    const handling& h = aktiv_liste(s_).back();
    const bool en = engelsk(s_);
    sig((en ? "Redone: " : "Gentaget: ") +
        (h.art == spil_slut ? std::string(en ? "the played recording. " : "den afspillede optagelse. ") +
                                  skildpadde_tekst(s_)
                            : efter_handling(s_, h)));
}

void TForm1::PaintBox1MouseUp(MouseButton button, int x, int y)
{
    if (replay_.open) return;
    const std::size_t foer = aktiv_liste(s_).size();
    const Fyldresultat fyldt = trelvo::PaintBox1MouseUp(s_, skaerm_, button, x, y);
    port_.vis_skaerm();
    const Liste& liste = aktiv_liste(s_);
    if (liste.size() == foer) return;
    if (liste.back().art == fyld)
        sig(efter_fyld(s_, liste.back(), fyldt.pixels > 0, fyldt.naar_kanten));
    else
        sig(efter_handling(s_, liste.back()));
}

void TForm1::sig_ny_handling(std::size_t foer)
{
    const Liste& liste = aktiv_liste(s_);
    if (liste.size() > foer) sig(efter_handling(s_, liste.back()));
}

void TForm1::sig(std::string tekst)
{
    meddelelse_ = std::move(tekst);
    port_.sig(meddelelse_);
}

}  // namespace trelvo
