#pragma once

#include <functional>
#include <optional>

class QApplication;

namespace tk {

// Sets up the application the way the windows expect it: their look and
// their default font.
void setUpApplication(QApplication& app);

// The start-up and the event loop. The start-up runs as a handler does: a
// failure in it goes to the default handling, and then no loop runs
// (status 1). The loop runs until the lifetime rule ends it (status 0), a
// failure does (status 1), or SIGTERM, SIGINT or SIGHUP does (status 0).
// Returns the exit status.
//
// The lifetime rule: the process ends as soon as no window of the program
// is visible. A hidden window keeps nothing on screen and no timer of the
// program runs once every visible window has gone, so a process that waited
// on it would live on with no way for the user to end it. A window that is
// not the program's, such as the report of a failure, keeps nothing up.
// The rule has one home, endIfNoWindowVisible() in lifetime.cpp, and one
// caller: the application-wide event filter that exec() installs for the
// loop's run. It sees every top-level window hide or close, whoever hid it,
// and asks once that event is done, so that a handler that hides one window
// and shows another never ends the process in between.
int exec(QApplication& app, const std::function<void()>& startUp = {});

// The program's start-up: creates its start-up window, loads and shows it,
// then runs the event loop as above.
template <class StartUpWindow>
int exec(QApplication& app)
{
    std::optional<StartUpWindow> window;
    return exec(app, [&] { window.emplace().show(); });
}

}  // namespace tk
