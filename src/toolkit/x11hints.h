#pragma once

class QWidget;

namespace tk {

// Shows a window that the window manager is to leave out of the taskbar.
// Qt's tool window flag makes a utility window but does not say this on
// X11. On other platforms this is a plain show.
void showOffTaskbar(QWidget* window);

}  // namespace tk
