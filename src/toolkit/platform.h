#pragma once

namespace tk {

// Chooses the Qt platform and checks that its display can be reached. Runs
// before the QApplication exists, and before any thread is started (it may
// set QT_QPA_PLATFORM): Qt's own failure to reach a display aborts the
// process with advice that does not fit. Returns false once it has printed
// a one-line message; the program then ends with status 1.
//
// A user who names a platform (QT_QPA_PLATFORM or -platform) gets it, only
// checked for a display where it is X11 or Wayland. Otherwise X11 comes
// first, also in a Wayland session with XWayland: there the windows keep
// their places, fixed sizes and hints, which a Wayland client cannot set.
// A Wayland display alone is used as it is.
bool choosePlatform(int argc, char** argv);

}  // namespace tk
