#pragma once

class QApplication;

namespace tk {

// Sets up the application the way the windows expect it: their look, their
// default font and the process lifetime rule below.
void setUpApplication(QApplication& app);

// The process ends as soon as no window of the program is visible. A hidden
// window keeps nothing on screen and no timer of the program runs once every
// visible window has gone, so a process that waited on it would live on with
// no way for the user to end it.
// Runs the event loop under that rule; returns the exit status.
int exec(QApplication& app);
void checkLifetimeSoon();

}  // namespace tk
