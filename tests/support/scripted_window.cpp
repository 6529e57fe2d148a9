/*
 * Runs the form on a ScriptedPort whose grid_changed is bound to the form's grid change handlers.
 * start must come first: it creates the form, activates it on a drawing area of the given size,
 * then paints. choose stores the selection and fires the radio group's click, while grids get
 * their handler from the port. plain_screen gives the reference picture: a plain rebuild of the
 * whole active list, cut to screen size.
 */
#include "tests/support/scripted_window.h"

#include "render/rebuild_cache.h"

namespace trelvo {

raster::Canvas plain_screen(TForm1& form)
{
    State s = form.state();
    // Filled with colours the picture never has, so a pixel the rebuild misses shows.
    raster::Canvas bitmap(form.bitmap().width(), form.bitmap().height(), 0x123456);
    raster::Canvas skaerm(form.skaerm().width(), form.skaerm().height(), 0x654321);
    rebuild_plain(s, aktiv_liste(s), bitmap, bitmap.width(), bitmap.height(), true);
    // Only the screen-sized top-left part of the bitmap goes into the reference.
    skaerm.copy_from(bitmap, 0, 0, skaerm.width(), skaerm.height(), 0, 0);
    return skaerm;
}

ScriptedWindow::ScriptedWindow()
{
    port.grid_changed = [this](Control c) {
        if (c == Control::ColorGrid1) form.ColorGrid1Change();
        if (c == Control::ColorGrid2) form.ColorGrid2Change();
    };
}

void ScriptedWindow::start(int bredde, int hoejde)
{
    form.FormCreate();
    form.FormActivate(bredde, hoejde);
    form.PaintBox1Paint();
}

void ScriptedWindow::choose(Control c, int index)
{
    port.vaelg(c, index);  // a grid raises its own change event
    switch (c) {
    case Control::RadioGroup1: form.RadioGroup1Click(); break;
    case Control::RadioGroup2: form.RadioGroup2Click(); break;
    case Control::RadioGroup3: form.RadioGroup3Click(); break;
    default: break;
    }
}

}  // namespace trelvo
