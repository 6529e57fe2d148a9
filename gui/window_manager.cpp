#include "gui/window_manager.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// A window manager conforming to the freedesktop window-manager hints puts a window of its
// own in this property of the root window while it runs.
bool supporting_wm_check(xcb_connection_t* c)
{
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr);
    if (!atom) return false;
    const xcb_atom_t check = atom->atom;
    std::free(atom);
    if (check == XCB_ATOM_NONE) return false;

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* prop = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (!prop) return false;
    const bool present = xcb_get_property_value_length(prop) >= 4 &&
                         *static_cast<const xcb_window_t*>(xcb_get_property_value(prop)) != XCB_NONE;
    std::free(prop);
    return present;
}

}  // namespace

bool window_manager_running()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return true;
    return supporting_wm_check(x11->connection());
}
