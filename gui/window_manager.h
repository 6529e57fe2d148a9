#pragma once
// Whether anyone will honour a request to maximise the window. On X11 a bare server (a
// classroom's kiosk session, Xvfb) runs no window manager, and then the window must take
// its size itself.

// True unless the platform is X11 and no window manager has announced itself there.
bool window_manager_running();
