#pragma once

// A private X server with a window manager for one test process, and the
// means to look at what the window manager is told.

#include <xcb/xcb.h>

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace x11test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A child process that dies with the test process, whatever ends it, so that
// no server, window manager or program outlives a crashed or killed test.
class Child {
public:
    Child() = default;
    // environment: empty for the test's own; output: stdout and stderr,
    // unset to share the test's; passFd: handed to the child as it is.
    explicit Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
                   const std::optional<std::filesystem::path>& output = std::nullopt, int passFd = -1);
    ~Child();
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // The wait status once the child has ended within the timeout.
    std::optional<int> waitFor(std::chrono::milliseconds timeout);
    void signal(int sig);
    // Ends the child (SIGTERM, then SIGKILL) and reaps it.
    void stop();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Sends the signal (SIGTERM is what a session's end sends) and expects the
// program's orderly end: status 0, within a while. Only a run that ends so
// is checked for leaks in the sanitizer build.
void expectOrderlyEnd(Child& program, int signal);

// A folder of the test's own, /tmp/<prefix>-XXXXXX, mode 0700 as a runtime
// folder must be; it goes with all it holds when the test is done with it.
class TempDir {
public:
    explicit TempDir(std::string_view prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What the file holds; empty if it cannot be read.
std::string readFile(const std::filesystem::path& p);

// The test's environment with some variables set (a value) or removed (none).
std::vector<std::string> environmentWith(const std::map<std::string, std::optional<std::string>>& changes);

std::string findProgram(const std::string& name);

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};
std::string toString(const Rect& r);
void PrintTo(const Rect& r, std::ostream* os);

// ICCCM and Motif hint fields the tests read.
struct SizeHints {
    uint32_t flags = 0;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    static constexpr uint32_t kMinSize = 16, kMaxSize = 32;
};
struct MotifHints {
    static constexpr uint32_t kFuncMinimize = 8, kFuncMaximize = 16;
    static constexpr uint32_t kDecorMinimize = 32, kDecorMaximize = 64;
    bool present = false;
    uint32_t flags = 0, functions = 0, decorations = 0;
    // Motif's "all" bit turns the listed bits into the ones taken away.
    bool allowsFunction(uint32_t bit) const;
    bool hasDecoration(uint32_t bit) const;
};

class Connection {
public:
    explicit Connection(const std::string& display);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    xcb_connection_t* raw() const { return c_; }
    xcb_window_t root() const { return root_; }
    xcb_atom_t atom(std::string_view name);
    std::string atomName(xcb_atom_t atom);

    // The 32-bit items of a property (atoms, cardinals, windows, hints).
    std::vector<uint32_t> items(xcb_window_t w, std::string_view property);
    std::optional<std::string> text(xcb_window_t w, std::string_view property);
    std::vector<std::string> atomNames(xcb_window_t w, std::string_view property);
    SizeHints sizeHints(xcb_window_t w);
    MotifHints motifHints(xcb_window_t w);

    // The program's top-level windows with this title, wherever the window
    // manager has put them.
    std::vector<xcb_window_t> windows(pid_t pid, std::string_view title);
    std::optional<xcb_window_t> window(pid_t pid, std::string_view title);

    bool exists(xcb_window_t w);
    bool viewable(xcb_window_t w);
    // Mapped and taken on by the window manager (ICCCM normal state).
    bool shown(xcb_window_t w);
    // The client area on the screen.
    std::optional<Rect> clientArea(xcb_window_t w);
    // The windows that the window manager manages, from the bottom up.
    std::vector<xcb_window_t> stacking();
    // What the screen shows at a point, as 0xRRGGBB (Xvfb's 24-bit screen).
    std::optional<uint32_t> screenColor(int x, int y);

    // What a taskbar's close does: asks the window manager to close the
    // window, which then asks the program (WM_DELETE_WINDOW).
    void closeThroughWindowManager(xcb_window_t w);

private:
    void collect(xcb_window_t parent, pid_t pid, std::string_view title, std::vector<xcb_window_t>& out);
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    std::map<std::string, xcb_atom_t, std::less<>> atoms_;
};

// Xvfb on a display number that no other server holds, with openbox on it.
class Session {
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& display() const { return display_; }
    Connection& x() { return *x_; }
    // The environment for a program that is to run on this display.
    std::vector<std::string> clientEnvironment() const;
    const std::filesystem::path& directory() const { return dir_.path(); }

private:
    bool waitUntilManaging(std::chrono::milliseconds timeout);
    TempDir dir_{"quill-x11"};  // first in, last out: the children below write into it
    Child server_, wm_;
    std::string display_;
    std::unique_ptr<Connection> x_;
};

// Weston with no screen of its own, on a socket in a private runtime folder,
// with its debugging interface on so that its scene graph can be read.
class Weston {
public:
    Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    const std::string& socket() const { return socket_; }
    const std::filesystem::path& runtimeDirectory() const { return runtime_; }
    // The titles of the process's top-level windows that the compositor shows.
    std::vector<std::string> windowTitles(pid_t pid);

private:
    TempDir dir_{"quill-wayland"};
    std::filesystem::path runtime_;
    std::string socket_;
    Child weston_;
};

// Polls until the condition holds or the time is up; pump runs between polls.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               const std::function<void()>& pump = {});

}  // namespace x11test
