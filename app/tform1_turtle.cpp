// The handlers that move the turtle or undo: each draws live on the screen canvas (or
// rebuilds it) and then has the drawing area show it.

#include "app/tform1.h"
#include "render/clicks.h"
#include "render/redraw.h"
#include "turtle/keys.h"
#include "turtle/moves.h"
#include "turtle/undo.h"

namespace trelvo {

void TForm1::SpeedButton1Click()
{
    frem(s_, skaerm_);
    port_.vis_skaerm();
}

void TForm1::SpeedButton2Click()
{
    bak(s_, skaerm_);
    port_.vis_skaerm();
}

void TForm1::SpeedButton3Click()
{
    vdrej(s_, skaerm_);
    port_.vis_skaerm();
}

void TForm1::SpeedButton4Click()
{
    hdrej(s_, skaerm_);
    port_.vis_skaerm();
}

bool TForm1::AppMessage(unsigned message, unsigned key)
{
    const bool taget = trelvo::AppMessage(s_, skaerm_, message, key);
    if (taget) port_.vis_skaerm();
    return taget;
}

void TForm1::RadioGroup1Click() { vaelg_kravl(s_, port_.valgt(Control::RadioGroup1)); }

void TForm1::Button1Click()
{
    fortryd(s_);
    // Undo only edits the list and the turtle; the screen is rebuilt from the list, which is
    // the master copy, even when there was nothing to undo.
    genopbygning_.opfrisk(s_, aktiv_liste(s_), bitmap_, skaerm_);
    port_.vis_skaerm();
}

void TForm1::PaintBox1MouseUp(MouseButton button, int x, int y)
{
    trelvo::PaintBox1MouseUp(s_, skaerm_, button, x, y);
    port_.vis_skaerm();
}

}  // namespace trelvo
