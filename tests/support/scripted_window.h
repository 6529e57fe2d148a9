#pragma once
// The window's logic on a scripted port, its colour grids bound to their change handlers
// as the real window binds them.

#include "app/tform1.h"
#include "tests/support/scripted_port.h"

namespace trelvo {

// What a plain rebuild of the form's active list shows on a drawing area of the screen's
// size: the reference every live or cached picture must equal.
raster::Canvas plain_screen(TForm1& form);

struct ScriptedWindow {
    ScriptedPort port;
    TForm1 form{port};

    ScriptedWindow();
    ScriptedWindow(const ScriptedWindow&) = delete;
    ScriptedWindow& operator=(const ScriptedWindow&) = delete;

    // Creation, first activation on a drawing area of this size, and its first paint.
    void start(int bredde = 421, int hoejde = 387);

    // A pupil's choice on a radio group or grid: the selection, then the control's event.
    void choose(Control c, int index);

    State& state() { return form.state(); }
};

}  // namespace trelvo
