#include "tests/support/scripted_window.h"

namespace trelvo {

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
