#pragma once

#include <xcb/xcb.h>

class QWidget;

namespace tk {

// Shows a window that the window manager is to leave out of the taskbar.
// Qt's tool window flag makes a utility window but does not say this on
// X11. On other platforms this is a plain show.
void showOffTaskbar(QWidget* window);

// Adds the skip-taskbar state to a window's _NET_WM_STATE, which the window
// manager reads when it takes the window on, keeping the states already
// there. Nothing is written for an atom that could not be looked up
// (XCB_ATOM_NONE); a property that holds no atoms is replaced.
void addSkipTaskbarState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state, xcb_atom_t skip);

}  // namespace tk
