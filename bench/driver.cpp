// Measures the program from the outside, as a user's X server sees it, side
// by side with the floor program, and prints the figures as a Markdown table.
// It expects DISPLAY to name a private X server with a window manager on it
// (bench/run.sh starts Xvfb and openbox).
//
// How "mapped and painted" is told: the pixel on the screen is the truth. Two
// points of the client area that only the window's own background colour
// paints (the band right of the backdrop, and the band below it left of the
// button) must both read pink on the root window. Nothing but a mapped window
// that has flushed its first frame can put that colour there, and before each
// start the driver waits until neither point is pink any more, so a window
// left over from the previous run cannot be taken for the new one. Damage
// reports on the root only wake the driver up when anything is drawn, so it
// does not load the server with a tight loop of reads; a short poll timeout
// covers a drawing whose report might be merged into an earlier one.
//
// Repaints are told by the DAMAGE extension on the main window: Qt puts on
// the window exactly the region it repainted into its backing store, and the
// server reports each rectangle put there, clipped to what shows. That is the
// repaint as the user's screen gets it; a repaint hidden under another window
// is not seen, so the pixels under the other two windows are left out of the
// check that every new row was drawn.
//
// Start-up is timed from just before the fork, so it takes in the exec and
// the dynamic loader, up to the first frame on the screen.
//
// CPU time is read through the process's CPU clock (clock_getcpuclockid),
// which sums every thread in nanoseconds; /proc/<pid>/stat counts in ticks of
// 10 ms, as coarse as the idle goal itself, and is printed only as a check.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double msSince(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// --- The main window's layout, in client-area pixels

constexpr int kClientX = 172, kClientY = 98, kClientW = 785, kClientH = 611;
constexpr unsigned long kPink = 0xFF80FF;
struct Point {
    int x, y;
};
constexpr Point kPinkRight{781, 300};   // the band right of the backdrop
constexpr Point kPinkBottom{100, 606};  // the band below it, left of the button

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
constexpr Box kButton{320, 584, 457, 25};
// The strip starts 16 rows tall and ends 551 rows tall after 107 steps of 5
// rows: the rows it uncovers are 32..566, across its 439 columns.
constexpr int kStripX = 328, kStripW = 439, kFirstNewRow = 32, kStepRows = 5, kSteps = 107;
constexpr Box kNewRows{kStripX, kFirstNewRow, kStripW, (kStepRows * kSteps)};

// --- A program under measurement

class Process {
public:
    Process(const std::string& path, const std::string& log, const std::string& argument = {})
    {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ < 0)
            fail("fork failed");
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
            if (out >= 0) {
                ::dup2(out, 1);
                ::dup2(out, 2);
            }
            char* const argv[] = {const_cast<char*>(path.c_str()),
                                  argument.empty() ? nullptr : const_cast<char*>(argument.c_str()), nullptr};
            ::execv(path.c_str(), argv);
            ::_exit(127);
        }
        if (out >= 0)
            ::close(out);
        if (::clock_getcpuclockid(pid_, &cpuClock_) != 0)
            fail("no CPU clock for " + path);
    }
    ~Process() { stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }

    bool running()
    {
        if (reaped_)
            return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            reaped_ = true;
            return false;
        }
        return true;
    }

    // Milliseconds of CPU time, every thread, user and system.
    double cpuMs() const
    {
        timespec ts{};
        if (::clock_gettime(cpuClock_, &ts) != 0)
            fail("the program has ended");
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    }

    // utime + stime from /proc, in milliseconds.
    double statMs() const
    {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream fields(all.substr(all.rfind(')') + 2));
        std::vector<std::string> f;
        for (std::string s; fields >> s;)
            f.push_back(s);
        if (f.size() < 13)
            fail("cannot read /proc stat");
        const double tick = 1000.0 / double(::sysconf(_SC_CLK_TCK));
        return (std::stod(f[11]) + std::stod(f[12])) * tick;
    }

    // A field of /proc/<pid>/status, in KiB.
    double statusKiB(const std::string& field) const
    {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(field + ":", 0) == 0)
                return std::stod(line.substr(field.size() + 1));
        fail("no " + field + " in /proc status");
    }

    void stop()
    {
        if (!running())
            return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 300 && running(); ++i)
            ::usleep(10000);
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            reaped_ = true;
        }
    }

private:
    pid_t pid_ = -1;
    clockid_t cpuClock_{};
    bool reaped_ = false;
};

// --- The X server as the driver watches it

int ignoreErrors(Display*, XErrorEvent*)
{
    // Windows come and go while the tree is walked; a vanished one is simply
    // not the one looked for.
    return 0;
}

struct DamageRect {
    Clock::time_point when;
    Box box;
};

class Screen {
public:
    Screen()
    {
        d_ = XOpenDisplay(nullptr);
        if (!d_)
            fail("cannot open the display (DISPLAY is unset or no server runs)");
        XSetErrorHandler(ignoreErrors);
        root_ = DefaultRootWindow(d_);
        int error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(d_, &damageEvent_, &error))
            fail("the X server has no DAMAGE extension");
        int xtestEvent = 0;
        if (!XTestQueryExtension(d_, &xtestEvent, &error, &major, &minor))
            fail("the X server has no XTEST extension");
        rootDamage_ = XDamageCreate(d_, root_, XDamageReportNonEmpty);
        XSync(d_, False);
    }
    ~Screen() { XCloseDisplay(d_); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Display* raw() const { return d_; }

    bool isPink(Point client)
    {
        XImage* img = XGetImage(d_, root_, kClientX + client.x, kClientY + client.y, 1, 1, AllPlanes, ZPixmap);
        if (!img)
            return false;
        const unsigned long pixel = XGetPixel(img, 0, 0) & 0xFFFFFF;
        XDestroyImage(img);
        return pixel == kPink;
    }
    bool windowPainted() { return isPink(kPinkRight) && isPink(kPinkBottom); }
    bool anyPink() { return isPink(kPinkRight) || isPink(kPinkBottom); }

    // Waits for the server to report drawing, at most `timeout`, and takes in
    // whatever it reported. Damage on a watched window is passed on.
    void pump(std::chrono::milliseconds timeout)
    {
        if (!XPending(d_)) {
            pollfd p{ConnectionNumber(d_), POLLIN, 0};
            ::poll(&p, 1, int(timeout.count()));
        }
        bool rootDamaged = false;
        while (XPending(d_)) {
            XEvent e;
            XNextEvent(d_, &e);
            if (e.type != damageEvent_ + XDamageNotify)
                continue;
            const auto& de = reinterpret_cast<const XDamageNotifyEvent&>(e);
            if (de.damage == rootDamage_) {
                rootDamaged = true;
            } else if (de.damage == watched_ && onDamage_) {
                onDamage_(Box{de.area.x, de.area.y, de.area.width, de.area.height});
            }
        }
        if (rootDamaged)
            XDamageSubtract(d_, rootDamage_, None, None);
        XFlush(d_);
    }

    // Pumps until the condition holds; false when the time ran out.
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                   std::chrono::milliseconds poll = 5ms)
    {
        const auto until = Clock::now() + timeout;
        while (!condition()) {
            if (Clock::now() >= until)
                return false;
            pump(poll);
        }
        return true;
    }

    void idle(std::chrono::milliseconds span)
    {
        const auto until = Clock::now() + span;
        while (Clock::now() < until)
            pump(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()) + 1ms);
    }

    // Every rectangle drawn into the window from now on, as it is drawn.
    void watch(Window w, std::function<void(Box)> onDamage)
    {
        watched_ = XDamageCreate(d_, w, XDamageReportRawRectangles);
        onDamage_ = std::move(onDamage);
        XSync(d_, False);
    }

    std::optional<Window> find(pid_t pid, const std::string& title) { return find(root_, pid, title); }

    bool viewable(Window w)
    {
        XWindowAttributes a{};
        return XGetWindowAttributes(d_, w, &a) && a.map_state == IsViewable;
    }

    // The window's top-left client pixel on the screen.
    Point origin(Window w)
    {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(d_, w, root_, 0, 0, &x, &y, &child);
        return {x, y};
    }

    // The rectangle on the screen of the window manager's frame around w.
    Box frame(Window w)
    {
        Window top = w;
        for (;;) {
            Window rootReturn = 0, parent = 0, *children = nullptr;
            unsigned n = 0;
            if (!XQueryTree(d_, top, &rootReturn, &parent, &children, &n))
                break;
            if (children)
                XFree(children);
            if (parent == root_ || parent == 0)
                break;
            top = parent;
        }
        XWindowAttributes a{};
        XGetWindowAttributes(d_, top, &a);
        return {a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
    }

    // A left click where the pointer is.
    void click()
    {
        XTestFakeButtonEvent(d_, 1, True, CurrentTime);
        XTestFakeButtonEvent(d_, 1, False, CurrentTime);
        XFlush(d_);
    }

    void movePointer(Point screen)
    {
        XTestFakeMotionEvent(d_, DefaultScreen(d_), screen.x, screen.y, CurrentTime);
        XFlush(d_);
    }

private:
    std::optional<Window> find(Window w, pid_t pid, const std::string& title)
    {
        char* name = nullptr;
        if (XFetchName(d_, w, &name) && name) {
            const bool same = title == name;
            XFree(name);
            if (same && pidOf(w) == pid)
                return w;
        }
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d_, w, &rootReturn, &parent, &children, &n))
            return std::nullopt;
        std::optional<Window> found;
        for (unsigned i = 0; i < n && !found; ++i)
            found = find(children[i], pid, title);
        if (children)
            XFree(children);
        return found;
    }

    long pidOf(Window w)
    {
        const Atom netWmPid = XInternAtom(d_, "_NET_WM_PID", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(d_, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
                Success &&
            data && items == 1 && format == 32)
            pid = *reinterpret_cast<long*>(data);
        if (data)
            XFree(data);
        return pid;
    }

    Display* d_ = nullptr;
    Window root_ = 0;
    int damageEvent_ = 0;
    Damage rootDamage_ = 0;
    Damage watched_ = 0;
    std::function<void(Box)> onDamage_;
};

// --- Start-up and peak memory

struct Start {
    double ms = 0;
    double cpuMs = 0;  // CPU time spent up to that moment, which load on the machine does not stretch
    double hwmKiB = 0;
    double rssKiB = 0;
};

constexpr auto kSettle = 500ms;

Start startOnce(Screen& screen, const std::string& path, const std::string& log)
{
    if (!screen.waitUntil([&] { return !screen.anyPink(); }, 10s))
        fail("a pink window is still on the screen before a start");
    const auto t0 = Clock::now();
    Process p(path, log);
    if (!screen.waitUntil([&] { return screen.windowPainted() || !p.running(); }, 30s, 2ms) || !p.running())
        fail(path + " did not put its window on the screen (see " + log + ")");
    Start s;
    s.ms = msSince(t0, Clock::now());
    s.cpuMs = p.cpuMs();
    // Up and settled: whatever Qt still does after the first frame is done.
    screen.idle(kSettle);
    s.hwmKiB = p.statusKiB("VmHWM");
    s.rssKiB = p.statusKiB("VmRSS");
    p.stop();
    return s;
}

// --- A whole scan, and idle before and after it

// What is scanned: the program, or the floor in its scan mode.
struct Target {
    std::string path, argument, title, progressTitle;
};

struct Repaints {
    long newRows = 0;                            // pixels of the strip's new rows repainted
    long repeated = 0;                           // of those, repainted more than once
    long button = 0;                             // the button's own pressed and released look
    long exposed = 0;                            // uncovered when the progress window left
    long elsewhere = 0;                          // anything else
    std::vector<std::pair<double, Box>> others;  // rectangles with pixels elsewhere, ms from the press
};

struct Scan {
    double idleBeforeMs = 0, idleBeforeStatMs = 0;
    int idleBeforeRects = 0;
    double wallMs = 0, cpuMs = 0, statMs = 0;
    double firstStepCpuMs = 0;  // press up to the first strip rows on the screen
    double idleAfterMs = 0, idleAfterStatMs = 0;
    int idleAfterRects = 0;
    // Repaints of the main window, split at the first of the strip's new rows
    // to reach the screen: before it, what the press itself drew; from it on
    // until the scan had settled, what the steps drew.
    Repaints press, steps;
    int stepsSeen = 0;        // steps with at least one new row repainted
    long newRowsVisible = 0;  // pixels of the new rows not under another window
    long newRowsMissed = 0;   // visible new-row pixels never repainted
    Point form1Origin{};
};

constexpr auto kIdleSpan = 5s;

// A rectangle that only a step can have drawn: inside the rows the strip
// uncovers, and no taller than a few steps that reached the screen together.
bool isStep(const Box& b)
{
    return b.x >= kNewRows.x && b.x + b.w <= kNewRows.x + kNewRows.w && b.y >= kNewRows.y &&
           b.y + b.h <= kNewRows.y + kNewRows.h && b.h <= 10 * kStepRows;
}

Scan scanOnce(Screen& screen, const Target& target, const std::string& log, const std::string& trace)
{
    Scan r;
    if (!screen.waitUntil([&] { return !screen.anyPink(); }, 10s))
        fail("a pink window is still on the screen before the scan");
    Process p(target.path, log, target.argument);
    if (!screen.waitUntil([&] { return screen.windowPainted() || !p.running(); }, 30s, 2ms) || !p.running())
        fail(target.path + " did not put its window on the screen");
    const auto form1 = screen.find(p.pid(), target.title);
    if (!form1)
        fail("no window titled \"" + target.title + "\"");
    r.form1Origin = screen.origin(*form1);

    std::vector<DamageRect> damage;
    screen.watch(*form1, [&](Box b) { damage.push_back({Clock::now(), b}); });
    screen.idle(1s);

    // Idle before the first press.
    damage.clear();
    double cpu0 = p.cpuMs(), stat0 = p.statMs();
    screen.idle(kIdleSpan);
    r.idleBeforeMs = p.cpuMs() - cpu0;
    r.idleBeforeStatMs = p.statMs() - stat0;
    r.idleBeforeRects = int(damage.size());

    // The pointer goes to the button first, as a user's would; its hover look
    // is drawn before the press and is not part of the scan.
    const Point button{kClientX + kButton.x + kButton.w / 2, kClientY + kButton.y + kButton.h / 2};
    screen.movePointer(button);
    screen.idle(300ms);
    damage.clear();

    const auto tPress = Clock::now();
    cpu0 = p.cpuMs();
    stat0 = p.statMs();
    screen.click();

    std::optional<Window> form3;
    std::optional<Box> form3Frame, form2Frame;
    bool form3Seen = false;
    std::optional<Clock::time_point> tStop;
    Clock::time_point lastViewable{};  // the last look that still found the progress window on the screen
    double cpuStop = 0, statStop = 0;
    auto lastLook = Clock::now() - 1s;
    std::optional<double> firstStepCpu;
    std::optional<Clock::time_point> firstStepAt;
    size_t looked = 0;
    const auto until = tPress + 30s;
    while (!tStop) {
        if (Clock::now() > until)
            fail("the progress window never went away");
        screen.pump(1ms);
        for (; looked < damage.size() && !firstStepAt; ++looked)
            if (isStep(damage[looked].box)) {
                firstStepCpu = p.cpuMs() - cpu0;
                firstStepAt = damage[looked].when;
            }
        if (!form3) {
            if (Clock::now() - lastLook < 5ms)
                continue;
            lastLook = Clock::now();
            form3 = screen.find(p.pid(), target.progressTitle);
            continue;
        }
        if (screen.viewable(*form3)) {
            lastViewable = Clock::now();
            if (!form3Seen) {
                form3Seen = true;
                form3Frame = screen.frame(*form3);
                if (auto form2 = screen.find(p.pid(), "Information Window"))
                    form2Frame = screen.frame(*form2);
            }
        } else if (form3Seen) {
            tStop = Clock::now();
            cpuStop = p.cpuMs();
            statStop = p.statMs();
        }
    }
    r.wallMs = msSince(tPress, *tStop);
    r.cpuMs = cpuStop - cpu0;
    r.statMs = statStop - stat0;
    r.firstStepCpuMs = firstStepCpu.value_or(0);

    // The last step's rows reach the screen just after the progress window
    // has gone; the settle takes them in.
    screen.idle(kSettle);
    const std::vector<DamageRect> scanDamage = damage;
    damage.clear();

    cpu0 = p.cpuMs();
    stat0 = p.statMs();
    screen.idle(kIdleSpan);
    r.idleAfterMs = p.cpuMs() - cpu0;
    r.idleAfterStatMs = p.statMs() - stat0;
    r.idleAfterRects = int(damage.size());
    p.stop();

    // Where the other two windows lay over the main window, in its own pixels.
    auto toClient = [&](std::optional<Box> b) {
        return b ? Box{b->x - r.form1Origin.x, b->y - r.form1Origin.y, b->w, b->h} : Box{};
    };
    const Box over3 = toClient(form3Frame), over2 = toClient(form2Frame);

    const size_t pixels = size_t(kClientW) * kClientH;
    std::vector<int> count(pixels, 0), pressCount(pixels, 0), stepsCount(pixels, 0);
    std::vector<bool> stepSeen(kSteps, false);
    for (const auto& d : scanDamage) {
        const bool afterStop = d.when >= lastViewable;
        const bool byStep = firstStepAt && d.when >= *firstStepAt;
        Repaints& part = byStep ? r.steps : r.press;
        std::vector<int>& partCount = byStep ? stepsCount : pressCount;
        const long elsewhereBefore = part.elsewhere;
        for (int y = std::max(0, d.box.y); y < std::min(kClientH, d.box.y + d.box.h); ++y)
            for (int x = std::max(0, d.box.x); x < std::min(kClientW, d.box.x + d.box.w); ++x) {
                ++count[size_t(y) * kClientW + x];
                const int c = ++partCount[size_t(y) * kClientW + x];
                if (kNewRows.contains(x, y)) {
                    ++part.newRows;
                    if (c == 2)
                        ++part.repeated;
                    if (byStep)
                        stepSeen[(y - kFirstNewRow) / kStepRows] = true;
                } else if (kButton.contains(x, y)) {
                    ++part.button;
                } else if (afterStop && over3.contains(x, y)) {
                    ++part.exposed;
                } else {
                    ++part.elsewhere;
                }
            }
        // Whatever a step did not draw is listed with its time, to be told apart.
        if (part.elsewhere > elsewhereBefore || (!byStep && !kButton.contains(d.box.x, d.box.y)) ||
            (byStep && !isStep(d.box) && !kButton.contains(d.box.x, d.box.y) && !over3.contains(d.box.x, d.box.y)))
            part.others.emplace_back(msSince(tPress, d.when), d.box);
    }
    r.stepsSeen = int(std::count(stepSeen.begin(), stepSeen.end(), true));
    for (int y = kNewRows.y; y < kNewRows.y + kNewRows.h; ++y)
        for (int x = kNewRows.x; x < kNewRows.x + kNewRows.w; ++x) {
            // A window manager's frame over the strip hides its rows there,
            // and the server draws nothing where nothing shows.
            if (over2.contains(x, y) || over3.contains(x, y))
                continue;
            ++r.newRowsVisible;
            if (count[size_t(y) * kClientW + x] == 0)
                ++r.newRowsMissed;
        }

    if (!trace.empty()) {
        // Every rectangle with its time from the press, to see which event drew it.
        if (FILE* f = std::fopen(trace.c_str(), "w")) {
            std::fprintf(f, "# stop at %.1f ms; progress frame %d,%d %dx%d; information frame %d,%d %dx%d\n", r.wallMs,
                         over3.x, over3.y, over3.w, over3.h, over2.x, over2.y, over2.w, over2.h);
            std::fprintf(f, "# ms-from-press x y w h\n");
            for (const auto& d : scanDamage)
                std::fprintf(f, "%.1f %d %d %d %d\n", msSince(tPress, d.when), d.box.x, d.box.y, d.box.w, d.box.h);
            std::fclose(f);
        }
    }
    return r;
}

// --- Composing the seat plans

std::map<std::string, double> composeFigures(const std::string& path)
{
    std::map<std::string, double> out;
    FILE* f = ::popen((path + " 2>&1").c_str(), "r");
    if (!f)
        fail("cannot run " + path);
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        char key[64];
        double value = 0;
        if (std::sscanf(line, "%63s %lf", key, &value) == 2)
            out[key] = value;
    }
    if (::pclose(f) != 0 || !out.contains("median_us"))
        fail(path + " failed");
    return out;
}

// --- The table

const char* verdict(bool met) { return met ? "met" : "**missed**"; }

struct Options {
    std::string program, floor, compose, log = "/dev/null", trace;
    int runs = 21;
    bool scanOnly = false;
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--program")
            o.program = value;
        else if (key == "--floor")
            o.floor = value;
        else if (key == "--compose")
            o.compose = value;
        else if (key == "--runs")
            o.runs = std::max(10, std::atoi(value.c_str()));
        else if (key == "--log")
            o.log = value;
        else if (key == "--trace")
            o.trace = value;
        else if (key == "--scan-only")
            o.scanOnly = value == "1";
        else
            fail("unknown option " + key);
    }
    if (o.program.empty() || o.floor.empty() || o.compose.empty())
        fail("usage: driver --program PATH --floor PATH --compose PATH [--runs N] [--log FILE]\n"
             "       [--trace FILE (the scan's repaints)] [--scan-only 1 (no start-ups)]");
    return o;
}

std::string describe(const Repaints& r)
{
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "new rows %ld px (%ld of them twice), button %ld px, uncovered by the progress "
                  "window leaving %ld px, elsewhere %ld px",
                  r.newRows, r.repeated, r.button, r.exposed, r.elsewhere);
    std::string out = buf;
    for (const auto& [ms, b] : r.others) {
        std::snprintf(buf, sizeof buf, "\n      at %+.1f ms: %dx%d at %d,%d", ms, b.w, b.h, b.x, b.y);
        out += buf;
    }
    return out;
}

double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double maxOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

int run(const Options& o)
{
    Screen screen;

    std::printf("Composing the seat plans...\n");
    std::fflush(stdout);
    const auto compose = composeFigures(o.compose);

    std::vector<Start> prog, floor;
    if (!o.scanOnly) {
        std::printf("Start-up, %d alternating runs of each (one pair before them is not counted)...\n", o.runs);
        std::fflush(stdout);
        startOnce(screen, o.program, o.log);
        startOnce(screen, o.floor, o.log);
        for (int i = 0; i < o.runs; ++i) {
            prog.push_back(startOnce(screen, o.program, o.log));
            floor.push_back(startOnce(screen, o.floor, o.log));
            std::printf(
                "  run %2d  program %6.1f ms (%5.1f ms CPU) %5.1f MiB   floor %6.1f ms (%5.1f ms CPU) %5.1f MiB\n",
                i + 1, prog.back().ms, prog.back().cpuMs, prog.back().hwmKiB / 1024, floor.back().ms,
                floor.back().cpuMs, floor.back().hwmKiB / 1024);
            std::fflush(stdout);
        }
    }

    std::printf("A whole scan of each, with five idle seconds before the press and after the stop...\n");
    std::fflush(stdout);
    const Scan s = scanOnce(screen, {o.program, "", "Quillomatic...", "SCANING..."}, o.log, o.trace);
    const Scan f = scanOnce(screen, {o.floor, "scan", "Floor", "Floor progress"}, o.log, "");

    auto column = [](const std::vector<Start>& v, double Start::*field) {
        std::vector<double> out;
        for (const Start& x : v)
            out.push_back(x.*field);
        return out.empty() ? std::vector<double>{0} : out;
    };
    const auto progMs = column(prog, &Start::ms), floorMs = column(floor, &Start::ms);
    const auto progCpu = column(prog, &Start::cpuMs), floorCpu = column(floor, &Start::cpuMs);
    const auto progHwm = column(prog, &Start::hwmKiB), floorHwm = column(floor, &Start::hwmKiB);
    const auto progRss = column(prog, &Start::rssKiB), floorRss = column(floor, &Start::rssKiB);
    const double startProg = median(progMs), startFloor = median(floorMs);
    const double hwmProg = median(progHwm), hwmFloor = median(floorHwm);
    const double scanShare = 100 * s.cpuMs / s.wallMs, floorShare = 100 * f.cpuMs / f.wallMs;
    const bool onlyNewRows =
        s.steps.elsewhere == 0 && s.steps.repeated == 0 && s.newRowsMissed == 0 && s.stepsSeen == kSteps;
    const double composeMs = compose.at("median_us") / 1000;

    std::printf("\nDetails\n");
    std::printf("  main window's client area at %d,%d (expected %d,%d)\n", s.form1Origin.x, s.form1Origin.y, kClientX,
                kClientY);
    if (!o.scanOnly) {
        std::printf("  start-up min/max: program %.1f/%.1f ms, floor %.1f/%.1f ms\n", minOf(progMs), maxOf(progMs),
                    minOf(floorMs), maxOf(floorMs));
        std::vector<double> pairRatios;
        for (size_t i = 0; i < prog.size(); ++i)
            pairRatios.push_back(prog[i].ms / floor[i].ms);
        std::printf("  start-up, median of the ratios of each program run to the floor run after it: %.2f\n",
                    median(pairRatios));
        std::printf("  CPU time up to the window painted, median: program %.1f ms, floor %.1f ms (%.2f x)\n",
                    median(progCpu), median(floorCpu), median(progCpu) / median(floorCpu));
        std::printf("  resident set once settled (VmRSS), median: program %.1f MiB, floor %.1f MiB\n",
                    median(progRss) / 1024, median(floorRss) / 1024);
    }
    std::printf("  scan: %.1f ms CPU over %.0f ms (/proc stat: %.0f ms); %.1f ms of it from the press to the "
                "first step on the screen\n",
                s.cpuMs, s.wallMs, s.statMs, s.firstStepCpuMs);
    std::printf("  the floor's scan (a 16 ms timer advancing a progress bar, 107 ticks): %.1f ms CPU over %.0f ms "
                "= %.2f%%\n",
                f.cpuMs, f.wallMs, floorShare);
    std::printf("  repaints of the main window drawn by the press, before the first step:\n    %s\n",
                describe(s.press).c_str());
    std::printf("  repaints of the main window drawn by the steps, to the stop and half a second on:\n    %s\n",
                describe(s.steps).c_str());
    std::printf("    %d of %d steps seen; %ld of the %ld new-row pixels not under another window never repainted\n",
                s.stepsSeen, kSteps, s.newRowsMissed, s.newRowsVisible);
    std::printf("  idle before the press: %.2f ms CPU (/proc stat %.0f ms), %d repaints; after the stop: %.2f ms "
                "(/proc stat %.0f ms), %d repaints\n",
                s.idleBeforeMs, s.idleBeforeStatMs, s.idleBeforeRects, s.idleAfterMs, s.idleAfterStatMs,
                s.idleAfterRects);
    std::printf("  composing both plans: median %.0f us of %.0f runs (min %.0f us), first pair %.0f us, into "
                "reused buffers %.0f us\n",
                compose.at("median_us"), compose.at("runs"), compose.at("min_us"), compose.at("cold_us"),
                compose.at("reused_median_us"));

    std::printf("\n| Measure | Program | Floor | Ratio | Goal | |\n");
    std::printf("|---|---|---|---|---|---|\n");
    if (!o.scanOnly) {  // the start-ups were left out on request
        std::printf(
            "| Start-up to the window painted, median of %d | %.1f ms | %.1f ms | %.2f | within 1.15 x the floor "
            "| %s |\n",
            o.runs, startProg, startFloor, startProg / startFloor, verdict(startProg <= 1.15 * startFloor));
        std::printf("| Peak resident set (VmHWM), median of %d | %.1f MiB | %.1f MiB | %.2f | within 1.25 x the floor "
                    "| %s |\n",
                    o.runs, hwmProg / 1024, hwmFloor / 1024, hwmProg / hwmFloor, verdict(hwmProg <= 1.25 * hwmFloor));
    }
    std::printf("| CPU over a whole scan, press to progress window gone | %.1f ms / %.0f ms = %.2f%% | %.2f%% | | "
                "below 3%% | %s |\n",
                s.cpuMs, s.wallMs, scanShare, floorShare, verdict(scanShare < 3));
    std::printf("| Steps repaint only the strip's new rows | %d of %d steps; %ld px twice, %ld px elsewhere | | | "
                "nothing else | %s |\n",
                s.stepsSeen, kSteps, s.steps.repeated, s.steps.elsewhere, verdict(onlyNewRows));
    std::printf("| Idle CPU, 5 s before the first press | %.2f ms | %.2f ms | | under 10 ms | %s |\n", s.idleBeforeMs,
                f.idleBeforeMs, verdict(s.idleBeforeMs < 10));
    std::printf("| Idle CPU, 5 s after the stop | %.2f ms | %.2f ms | | under 10 ms | %s |\n", s.idleAfterMs,
                f.idleAfterMs, verdict(s.idleAfterMs < 10));
    std::printf("| Composing both seat plans into new images, median of %.0f | %.2f ms | | | under 2 ms | %s |\n",
                compose.at("runs"), composeMs, verdict(composeMs < 2));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return run(parse(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "driver: %s\n", e.what());
        return 1;
    }
}
