#pragma once

#include "layout.h"
#include "stats.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace bench {

// The X server as the driver watches it: pixels on the screen, repaints of
// chosen windows as the server reports them (DAMAGE), windows found by the
// process that owns them, and the pointer (XTEST).
class Desktop {
public:
    Desktop();
    ~Desktop() { XCloseDisplay(d_); }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Whether the main window's background shows at a point of its client area.
    bool isPink(Point client);
    bool windowPainted() { return isPink(kPinkRight) && isPink(kPinkBottom); }
    bool anyPink() { return isPink(kPinkRight) || isPink(kPinkBottom); }

    // Waits for the server to report drawing, at most `timeout`, and passes
    // each rectangle drawn into a watched window on to the watcher.
    void pump(std::chrono::milliseconds timeout);
    // Pumps until the condition holds; false when the time ran out.
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                   std::chrono::milliseconds poll = 5ms);
    void idle(std::chrono::milliseconds span);

    // Every rectangle drawn into w from now on goes to the watcher with `tag`.
    using Watcher = std::function<void(int tag, Box drawn)>;
    void setWatcher(Watcher watcher) { watcher_ = std::move(watcher); }
    void watch(Window w, int tag);
    void forgetWatched() { watched_.clear(); }  // their windows are gone

    std::optional<Window> find(pid_t pid, const std::string& title) { return find(root_, pid, title); }
    bool viewable(Window w);
    Point origin(Window w);  // the top-left client pixel on the screen
    Box frame(Window w);     // the window manager's frame around w, on the screen

    void movePointer(Point to);  // on the screen
    void click();                // a left click where the pointer is

private:
    std::optional<Window> find(Window w, pid_t pid, const std::string& title);
    long pidOf(Window w);

    Display* d_ = nullptr;
    Window root_ = 0;
    int damageEvent_ = 0;
    Damage rootDamage_ = 0;
    std::map<Damage, int> watched_;
    Watcher watcher_;
};

}  // namespace bench
