/*
 * Provides the plumbing for the tests: child processes, a raw X connection that reads window
 * properties, and private display servers. Child forks and execs a program and caches its wait
 * status the first time `waitpid` reaps it. Connection wraps an xcb connection and finds a
 * process's windows by `_NET_WM_PID` and title through a walk of the window tree. Session starts
 * Xvfb on a free display, connects to it, then starts openbox and returns only once openbox has
 * managed a probe window. Weston runs a headless compositor and reads window titles from its
 * scene-graph debug dump. `waitUntil` is the polling loop they all share.
 */
#include "session.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

// The process's current environment, copied when a Child is given no environment and filtered by
// `environmentWith`.
extern char** environ;

namespace x11test {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- Child

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const std::optional<fs::path>& output, int passFd)
{
    // Everything the child needs is made before the fork: between fork and
    // exec only async-signal-safe calls are allowed, and the test process
    // may have threads (Qt's X11 reader).
    const std::string path = findProgram(argv.at(0));
    // `execve` takes `char* const[]` but does not write through it, so pointing into the caller's
    // strings is enough until the exec.
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    // An empty list means the child inherits this process's environment; Session starts Xvfb this
    // way by passing `{}`.
    if (environment.empty()) {
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
    } else {
        for (const auto& e : environment)
            env.push_back(const_cast<char*>(e.c_str()));
    }
    env.push_back(nullptr);
    int out = -1;
    if (output) {
        // `O_APPEND` lets stdout and stderr share one log without overwriting each other.
        // `O_CLOEXEC` keeps this descriptor out of other children; the `dup2` copies on 1 and 2 do
        // not carry the flag.
        out = ::open(output->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (out < 0)
            throw std::runtime_error("cannot open " + output->string());
    }

    // Taken before the fork so the child can tell whether its parent died before the death signal
    // was armed.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Dies with the test process, however that ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent ended between `fork` and `prctl`, no death signal will ever come, and the
        // child is reparented; it leaves instead of running orphaned.
        if (::getppid() != parent)
            ::_exit(127);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        // Clears `FD_CLOEXEC` on this one descriptor so it survives the exec; this is how Xvfb
        // gets the write end of the `-displayfd` pipe.
        if (passFd >= 0)
            ::fcntl(passFd, F_SETFD, 0);
        ::execve(path.c_str(), args.data(), env.data());
        ::_exit(127);
    }
    // The child holds its own duplicates, so the parent's copy is no longer needed.
    if (out >= 0)
        ::close(out);
    pid_ = pid;
}

// Ending a Child ends its process: SIGTERM, then SIGKILL if it has not exited within 3 s.
Child::~Child() { stop(); }

// A moved-from Child gets pid -1, so its destructor's `stop()` sees it as not running and signals
// nothing.
Child::Child(Child&& other) noexcept : pid_(other.pid_), status_(other.status_) { other.pid_ = -1; }

Child& Child::operator=(Child&& other) noexcept
{
    if (this != &other) {
        // The process this Child held is stopped first; otherwise it would be left unreaped with
        // no owner.
        stop();
        pid_ = other.pid_;
        status_ = other.status_;
        other.pid_ = -1;
    }
    return *this;
}

// A pid of 0 or less or an already recorded status means nothing to wait for. `WNOHANG` returns
// the pid only once the child has exited. Its status is stored because a second `waitpid` on a
// reaped pid fails.
bool Child::running()
{
    if (pid_ <= 0 || status_)
        return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return false;
    }
    return true;
}

// Polls `running()` every 5 ms. Returns `nullopt` on timeout, otherwise the status cached by
// `running()`.
std::optional<int> Child::waitFor(std::chrono::milliseconds timeout)
{
    const auto until = Clock::now() + timeout;
    while (running()) {
        if (Clock::now() >= until)
            return std::nullopt;
        std::this_thread::sleep_for(5ms);
    }
    return status_;
}

// Sends only to a process not yet reaped, so a signal never reaches a pid the system has already
// reused.
void Child::signal(int sig)
{
    if (running())
        ::kill(pid_, sig);
}

// A polite end first: up to 3 s after SIGTERM, then SIGKILL and a blocking wait so the status is
// always recorded.
void Child::stop()
{
    if (!running())
        return;
    ::kill(pid_, SIGTERM);
    if (waitFor(3s))
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    status_ = status;
}

// A process killed by the signal's default action fails `WIFEXITED`. Only a program that handles
// the signal and returns 0 from its event loop passes.
void expectOrderlyEnd(Child& program, int signal)
{
    program.signal(signal);
    const auto status = program.waitFor(20s);
    ASSERT_TRUE(status) << "the program lives on after " << strsignal(signal);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "wait status " << *status << " after " << strsignal(signal);
}

// `mkdtemp` replaces the six X's in place, so it needs the string's own writable buffer.
TempDir::TempDir(std::string_view prefix)
{
    std::string tmpl = "/tmp/" + std::string(prefix) + "-XXXXXX";
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

// The `error_code` overload keeps a failed removal from throwing out of the destructor.
TempDir::~TempDir()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

// A file that cannot be opened gives an empty string, so error messages built from logs still read
// sensibly.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every variable named in `changes` is dropped from the current environment, then re-added only if
// it has a value. For example, `{"WAYLAND_DISPLAY", nullopt}` removes it, and `{"DISPLAY", ":5"}`
// replaces any existing DISPLAY with `DISPLAY=:5`.
std::vector<std::string> environmentWith(const std::map<std::string, std::optional<std::string>>& changes)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        const std::string name(entry.substr(0, entry.find('=')));
        if (!changes.contains(name))
            env.emplace_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value)
            env.push_back(name + '=' + *value);
    return env;
}

// A name containing a slash is used as given. An empty PATH entry means the current directory. An
// unset PATH falls back to `/usr/bin:/bin`. The search runs in the parent, so a missing program
// throws before any fork.
std::string findProgram(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    throw std::runtime_error(name + " is not installed (./project.sh test installs it)");
}

// For example, `{172, 98, 785, 611}` prints as `172,98 785x611`.
std::string toString(const Rect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

void PrintTo(const Rect& r, std::ostream* os) { *os << toString(r); }

// Without the hints, or without the functions flag (bit 1), everything is allowed. If bit 0 of
// `functions` is set, the listed bits are exclusions; otherwise they are the only functions
// allowed. So `functions = 1|bit` forbids `bit`, and `functions = bit` allows it.
bool MotifHints::allowsFunction(uint32_t bit) const
{
    constexpr uint32_t kFlagFunctions = 1, kAll = 1;
    if (!present || !(flags & kFlagFunctions))
        return true;
    return (functions & kAll) ? !(functions & bit) : (functions & bit) != 0;
}

// Same rule as `allowsFunction`, with decorations flagged by bit 2 of `flags`.
bool MotifHints::hasDecoration(uint32_t bit) const
{
    constexpr uint32_t kFlagDecorations = 2, kAll = 1;
    if (!present || !(flags & kFlagDecorations))
        return true;
    return (decorations & kAll) ? !(decorations & bit) : (decorations & bit) != 0;
}

// ---------------------------------------------------------------- Connection

namespace {

// Owns one xcb reply and frees it with `free`, as xcb requires. A null pointer means the request
// failed, such as on a destroyed window.
template <class R>
struct Reply {
    R* r;
    explicit Reply(R* reply) : r(reply) {}
    ~Reply() { std::free(r); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    R* operator->() const { return r; }
    explicit operator bool() const { return r != nullptr; }
};

}  // namespace

// `xcb_connect` returns a connection object even on failure, and that object must still be
// disconnected. The screen number parsed from the display name selects the root window.
Connection::Connection(const std::string& display)
{
    int screen = 0;
    c_ = xcb_connect(display.c_str(), &screen);
    if (xcb_connection_has_error(c_)) {
        xcb_disconnect(c_);
        c_ = nullptr;
        throw std::runtime_error("cannot connect to X display " + display);
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&it);
    root_ = it.data->root;
}

Connection::~Connection()
{
    if (c_)
        xcb_disconnect(c_);
}

// Names are interned with `only_if_exists` 0, which creates missing atoms. A failed request caches
// NONE, which later property reads then use.
xcb_atom_t Connection::atom(std::string_view name)
{
    if (const auto it = atoms_.find(name); it != atoms_.end())
        return it->second;
    Reply reply(xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(name.size()), name.data()), nullptr));
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    atoms_.emplace(std::string(name), a);
    return a;
}

// `"?"` stands in for an atom whose name cannot be fetched.
std::string Connection::atomName(xcb_atom_t a)
{
    Reply reply(xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, a), nullptr));
    if (!reply)
        return "?";
    return std::string(xcb_get_atom_name_name(reply.r), size_t(xcb_get_atom_name_name_length(reply.r)));
}

// Reads up to 4096 32-bit units of any type. Anything other than format 32, including a missing
// property, gives an empty list. The value length is in bytes, hence the division by 4.
std::vector<uint32_t> Connection::items(xcb_window_t w, std::string_view property)
{
    Reply reply(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, w, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.r));
    return std::vector<uint32_t>(data, data + xcb_get_property_value_length(reply.r) / 4);
}

// Returns the bytes exactly as stored, with no terminator added; a missing property has format 0
// and gives `nullopt`.
std::optional<std::string> Connection::text(xcb_window_t w, std::string_view property)
{
    Reply reply(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, w, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr));
    if (!reply || reply->format != 8)
        return std::nullopt;
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.r)),
                       size_t(xcb_get_property_value_length(reply.r)));
}

std::vector<std::string> Connection::atomNames(xcb_window_t w, std::string_view property)
{
    std::vector<std::string> names;
    for (uint32_t a : items(w, property))
        names.push_back(atomName(a));
    return names;
}

// In `WM_NORMAL_HINTS` the flags are word 0, words 1–4 are the old position and size, and the
// minimum and maximum sizes are words 5–8. A shorter property leaves the default SizeHints.
SizeHints Connection::sizeHints(xcb_window_t w)
{
    const auto v = items(w, "WM_NORMAL_HINTS");
    SizeHints h;
    if (v.size() < 9)
        return h;
    h.flags = v[0];
    h.minWidth = int(v[5]);
    h.minHeight = int(v[6]);
    h.maxWidth = int(v[7]);
    h.maxHeight = int(v[8]);
    return h;
}

// `present` becomes true only when the flags, functions and decorations words are all there.
MotifHints Connection::motifHints(xcb_window_t w)
{
    const auto v = items(w, "_MOTIF_WM_HINTS");
    MotifHints h;
    if (v.size() < 3)
        return h;
    h.present = true;
    h.flags = v[0];
    h.functions = v[1];
    h.decorations = v[2];
    return h;
}

// Depth-first search. A matching window is not searched further, but any other window is, which is
// how client windows inside the window manager's frames are reached. `_NET_WM_NAME` is preferred,
// with `WM_NAME` as the fallback.
void Connection::collect(xcb_window_t parent, pid_t pid, std::string_view title, std::vector<xcb_window_t>& out)
{
    Reply tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, parent), nullptr));
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree.r);
    const int n = xcb_query_tree_children_length(tree.r);
    for (int i = 0; i < n; ++i) {
        const xcb_window_t w = children[i];
        const auto pids = items(w, "_NET_WM_PID");
        if (!pids.empty() && pid_t(pids[0]) == pid) {
            auto name = text(w, "_NET_WM_NAME");
            if (!name)
                name = text(w, "WM_NAME");
            if (name && *name == title) {
                out.push_back(w);
                continue;
            }
        }
        collect(w, pid, title, out);
    }
}

std::vector<xcb_window_t> Connection::windows(pid_t pid, std::string_view title)
{
    std::vector<xcb_window_t> out;
    collect(root_, pid, title, out);
    return out;
}

// When several windows share the pid and title, the first found in tree order is returned.
std::optional<xcb_window_t> Connection::window(pid_t pid, std::string_view title)
{
    const auto all = windows(pid, title);
    if (all.empty())
        return std::nullopt;
    return all.front();
}

// A destroyed window makes the attributes request fail, so the reply is null.
bool Connection::exists(xcb_window_t w)
{
    Reply reply(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr));
    return bool(reply);
}

bool Connection::viewable(xcb_window_t w)
{
    Reply reply(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Mapped is not enough: the window manager sets `WM_STATE` to NormalState (1) once it has taken
// the window on, so an unmanaged or iconic window counts as not shown.
bool Connection::shown(xcb_window_t w)
{
    constexpr uint32_t kNormalState = 1;
    const auto state = items(w, "WM_STATE");
    return viewable(w) && !state.empty() && state[0] == kNormalState;
}

// The client's origin is translated to root coordinates, so the frame's offset is included. Width
// and height come from the client window alone, without the frame.
std::optional<Rect> Connection::clientArea(xcb_window_t w)
{
    Reply geometry(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr));
    Reply origin(xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    return Rect{origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

// The window manager's managed windows, bottom to top; `PressAgain`'s `above` relies on this
// order.
std::vector<xcb_window_t> Connection::stacking() { return items(root_, "_NET_CLIENT_LIST_STACKING"); }

// Reads one pixel of the root window. This assumes the 24-bit screen Session creates, stored as 4
// bytes per pixel in blue, green, red order; bytes `00 00 80 xx` give `0x800000`.
std::optional<uint32_t> Connection::screenColor(int x, int y)
{
    Reply image(xcb_get_image_reply(
        c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, int16_t(x), int16_t(y), 1, 1, ~0u), nullptr));
    if (!image || xcb_get_image_data_length(image.r) < 4)
        return std::nullopt;
    const uint8_t* p = xcb_get_image_data(image.r);  // blue, green, red, unused
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Sent to the root with the substructure masks so the window manager, not the target window,
// receives the request and closes the window as its own close control would. The flush is needed
// because no reply is awaited.
void Connection::closeThroughWindowManager(xcb_window_t w)
{
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = atom("_NET_CLOSE_WINDOW");
    ev.data.data32[0] = XCB_CURRENT_TIME;
    ev.data.data32[1] = 2;  // source: a pager or taskbar, on the user's behalf
    xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c_);
}

// ---------------------------------------------------------------- Session

namespace {

// Xvfb writes the display number it took (and then a newline) once it
// accepts clients.
std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout)
{
    // Stops at the first newline, the timeout, a poll error or end of file. It returns what came
    // before the newline, or everything read if no newline arrived.
    std::string got;
    const auto until = Clock::now() + timeout;
    while (got.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left <= 0ms)
            break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0)
            break;
        char buf[32];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        got.append(buf, size_t(n));
    }
    return got.substr(0, got.find('\n'));
}

}  // namespace

// The runtime directory is set to owner-only because it becomes `XDG_RUNTIME_DIR`, which clients
// expect to have those permissions.
Session::Session()
{
    const fs::path& dir = dir_.path();
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);

    // Both ends are close-on-exec; only the write end is explicitly passed to Xvfb, through
    // `passFd`.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    try {
        // -displayfd lets the server pick a display number no other server
        // holds, which keeps parallel test processes apart.
        server_ = Child({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                         "tcp", "-noreset"},
                        {}, dir / "xvfb.log", pipeFds[1]);
    } catch (...) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        // If Xvfb cannot be started, both pipe ends are closed before the error propagates.
        throw;
    }
    ::close(pipeFds[1]);
    // The parent's write end was closed just before this call, so an Xvfb that dies without
    // writing gives end of file here instead of a 15 s wait.
    const std::string number = readDisplayNumber(pipeFds[0], 15s);
    ::close(pipeFds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start:\n" + readFile(dir / "xvfb.log"));
    display_ = ":" + number;
    x_ = std::make_unique<Connection>(display_);

    // An empty configuration home: the system's openbox settings, whatever
    // the machine's user has set up.
    wm_ = Child({"openbox", "--sm-disable"},
                environmentWith({{"DISPLAY", display_},
                                 {"XDG_CONFIG_HOME", (dir / "config").string()},
                                 {"XDG_RUNTIME_DIR", (dir / "runtime").string()}}),
                dir / "openbox.log");
    // openbox's log is included in the error because a start-up failure shows up only there.
    if (!waitUntilManaging(15s))
        throw std::runtime_error("openbox did not start on " + display_ + ":\n" + readFile(dir / "openbox.log"));
}

// openbox announces itself on the root window before its start-up is over,
// and a window mapped in between may never be taken on. So a window of our
// own is mapped (again, until it is) and must be taken on first.
bool Session::waitUntilManaging(std::chrono::milliseconds timeout)
{
    // The first wait ends early if openbox exits; the explicit `running()` check then turns that
    // into failure rather than success.
    const auto until = Clock::now() + timeout;
    if (!waitUntil([&] { return !wm_.running() || !x_->items(x_->root(), "_NET_SUPPORTING_WM_CHECK").empty(); },
                   timeout) ||
        !wm_.running())
        return false;
    xcb_connection_t* c = x_->raw();
    // A bare 10×10 window owned by this connection, with no attributes, used only to see whether
    // openbox manages new windows yet.
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, x_->root(), 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    bool managed = false;
    while (!managed && wm_.running() && Clock::now() < until) {
        // Mapped again each round, because a map request that arrived during openbox's start-up
        // may have been ignored; each round waits 250 ms.
        xcb_map_window(c, probe);
        xcb_flush(c);
        managed = waitUntil([&] { return x_->shown(probe); }, 250ms);
    }
    // The probe is destroyed whether or not it was managed, so it never appears in the stacking
    // list the tests read.
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return managed;
}

// Forces Qt onto xcb and removes `WAYLAND_DISPLAY`, so the program uses this Xvfb even when
// started from a Wayland desktop; it shares the session's runtime directory.
std::vector<std::string> Session::clientEnvironment() const
{
    return environmentWith({{"DISPLAY", display_},
                            {"QT_QPA_PLATFORM", "xcb"},
                            {"WAYLAND_DISPLAY", std::nullopt},
                            {"XDG_RUNTIME_DIR", (dir_.path() / "runtime").string()}});
}

// ---------------------------------------------------------------- Weston

Weston::Weston()
{
    // The runtime directory gets owner-only permissions, since it becomes weston's
    // `XDG_RUNTIME_DIR`.
    const fs::path& dir = dir_.path();
    runtime_ = dir / "runtime";
    fs::create_directories(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
    // The socket name reuses the random suffix of the temporary directory. With a directory named
    // `quill-wayland-aB3dEf`, the socket is `quill-aB3dEf`.
    socket_ = "quill-" + dir.filename().string().substr(std::string_view("quill-wayland-").size());
    weston_ = Child({"weston", "--backend=headless-backend.so", "--socket=" + socket_, "--debug", "--idle-time=0"},
                    environmentWith({{"XDG_RUNTIME_DIR", runtime_.string()},
                                     {"XDG_CONFIG_HOME", dir.string()},
                                     {"WAYLAND_DISPLAY", std::nullopt},
                                     {"DISPLAY", std::nullopt}}),
                    dir / "weston.log");
    // A client that connects once the socket is there waits, if need be,
    // until the compositor serves it.
    if (!waitUntil([&] { return !weston_.running() || fs::exists(runtime_ / socket_); }, 15s) || !weston_.running())
        throw std::runtime_error("weston did not start:\n" + readFile(dir / "weston.log"));
}

// The dump file is removed first because Child opens output with `O_APPEND`; without this, views
// from earlier dumps would be counted again.
std::vector<std::string> Weston::windowTitles(pid_t pid)
{
    const fs::path out = dir_.path() / "scene-graph.txt";
    fs::remove(out);
    Child debug({"weston-debug", "scene-graph"},
                environmentWith({{"XDG_RUNTIME_DIR", runtime_.string()}, {"WAYLAND_DISPLAY", socket_}}), out);
    // If weston-debug does not finish within 10 s, no titles are returned.
    if (!debug.waitFor(10s))
        return {};
    // A view reads: View 0 (role xdg_toplevel, PID 123, surface ID 7,
    // top-level window 'Title' of app, 0x...):
    std::vector<std::string> titles;
    std::istringstream lines(readFile(out));
    // The trailing comma keeps `PID 12,` from matching a line for PID 123.
    const std::string ofPid = "PID " + std::to_string(pid) + ",", window = "top-level window '";
    for (std::string line; std::getline(lines, line);) {
        const auto start = line.find(window);
        if (line.find(ofPid) == std::string::npos || start == std::string::npos)
            continue;
        const auto from = start + window.size();
        // The title ends at the next single quote, or at the end of the line if none follows.
        titles.push_back(line.substr(from, line.find('\'', from) - from));
    }
    return titles;
}

// Calls `pump` (if given) before each check of the condition. The condition is checked at least
// once even with a zero timeout, and then every 5 ms; the result is true as soon as it holds, or
// false after the timeout.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               const std::function<void()>& pump)
{
    const auto until = Clock::now() + timeout;
    for (;;) {
        if (pump)
            pump();
        if (condition())
            return true;
        if (Clock::now() >= until)
            return false;
        std::this_thread::sleep_for(5ms);
    }
}

}  // namespace x11test
