#pragma once

class QWidget;

namespace tk {

// Asks the window manager to leave the window out of the taskbar. Qt's tool
// window flag makes a utility window but does not say this on X11. Does
// nothing on other platforms.
void keepOffTaskbar(QWidget* window);

}  // namespace tk
