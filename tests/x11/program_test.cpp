// The real program on a private X server under openbox: what the window
// manager is told about each window, a real press of "SCAN", when the
// process ends as the user closes windows, and its end on a signal.

#include "session.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <thread>

using namespace x11test;

namespace {

struct WindowFacts {
    const char* name;
    const char* title;
    Rect client;  // on the screen
    bool tool;
};

const WindowFacts kMain{"Form1", "Quillomatic...", {172, 98, 785, 611}, false};
const WindowFacts kInformation{"Form2", "Information Window", {445, 148, 286, 212}, true};
const WindowFacts kProgress{"Form3", "SCANING...", {252, 510, 488, 48}, true};

void PrintTo(const WindowFacts& w, std::ostream* os) { *os << w.name; }

// "SCAN" in the main window's client area.
constexpr Rect kScanButton{320, 584, 457, 25};

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

class Program {
public:
    explicit Program(Session& session) : session_(session), child_({QUILLOMATIC_PROGRAM}, session.clientEnvironment())
    {
    }

    // A run that the test leaves going is ended as a session's end does,
    // with SIGTERM, and must end in order, with status 0: only then does the
    // sanitizer build check it for leaks.
    ~Program()
    {
        if (child_.running())
            expectOrderlyEnd(child_, SIGTERM);
    }

    Connection& x() { return session_.x(); }
    Child& process() { return child_; }

    std::optional<xcb_window_t> window(const WindowFacts& w) { return x().window(child_.pid(), w.title); }

    // The window once the window manager shows it; 0 if it never does.
    xcb_window_t waitShown(const WindowFacts& w, std::chrono::milliseconds timeout = 10s)
    {
        xcb_window_t found = 0;
        waitUntil(
            [&] {
                const auto id = window(w);
                if (id && x().shown(*id))
                    found = *id;
                return found != 0 || !child_.running();
            },
            timeout);
        return found;
    }

    // A real click in the middle of the button, through the X server's
    // input, wherever the main window's client area really is. xdotool
    // goes on for a while after the click; the returned process is it.
    Child startPressOfScan()
    {
        const auto main = window(kMain);
        const auto area = main ? x().clientArea(*main) : std::nullopt;
        if (!area)
            return Child();
        const int px = area->x + kScanButton.x + kScanButton.width / 2;
        const int py = area->y + kScanButton.y + kScanButton.height / 2;
        return Child({"xdotool", "mousemove", "--sync", std::to_string(px), std::to_string(py), "click", "1"},
                     session_.clientEnvironment());
    }

    static void expectClicked(Child& xdotool)
    {
        ASSERT_GT(xdotool.pid(), 0) << "no main window to press SCAN in";
        const auto status = xdotool.waitFor(10s);
        ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "xdotool failed";
    }

    void pressScan()
    {
        Child xdotool = startPressOfScan();
        expectClicked(xdotool);
    }

    // A real click at a point of the main window's client area.
    void clickMainWindowAt(int px, int py)
    {
        const auto main = window(kMain);
        const auto area = main ? x().clientArea(*main) : std::nullopt;
        ASSERT_TRUE(area) << "no main window to click in";
        Child xdotool({"xdotool", "mousemove", "--sync", std::to_string(area->x + px), std::to_string(area->y + py),
                       "click", "1"},
                      session_.clientEnvironment());
        expectClicked(xdotool);
    }

    // Closes the window as the user would and waits until the program has
    // taken it off the screen.
    void close(const WindowFacts& w)
    {
        const auto id = window(w);
        ASSERT_TRUE(id && x().shown(*id)) << w.name << " is not on the screen to be closed";
        x().closeThroughWindowManager(*id);
        ASSERT_TRUE(waitUntil([&] { return !x().viewable(*id); }, 10s)) << w.name << " did not close";
    }

private:
    Session& session_;
    Child child_;
};

// Holds the program still (SIGSTOP) while the test reads its windows, so a
// scan cannot hide the progress window half-way through the reading. The
// window manager and the server go on.
class Frozen {
public:
    explicit Frozen(Program& p) : p_(p) { p_.process().signal(SIGSTOP); }
    ~Frozen() { p_.process().signal(SIGCONT); }

private:
    Program& p_;
};

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// ------------------------------------------------------------------ hints

class WindowHints : public ::testing::TestWithParam<WindowFacts> {};

TEST_P(WindowHints, WindowManagerIsToldFixedSizeNoMinMaxAndTheTaskbarEntry)
{
    const WindowFacts& f = GetParam();
    Session session;
    Program program(session);
    Connection& x = session.x();
    ASSERT_NE(program.waitShown(kMain), 0u) << "the main window never showed";
    if (f.tool) {
        ASSERT_NO_FATAL_FAILURE(program.pressScan());
        ASSERT_NE(program.waitShown(kInformation), 0u);
    } else {
        // Nothing but the main window exists until "SCAN" is pressed.
        EXPECT_FALSE(program.window(kInformation));
        EXPECT_FALSE(program.window(kProgress));
    }
    const xcb_window_t w = program.waitShown(f);
    ASSERT_NE(w, 0u) << f.name << " never showed";
    Frozen still(program);
    ASSERT_TRUE(x.shown(w)) << f.name << " was gone before it could be read";

    EXPECT_EQ(x.clientArea(w), f.client);
    EXPECT_EQ(x.text(w, "_NET_WM_NAME"), f.title);
    EXPECT_EQ(x.text(w, "WM_NAME"), f.title);

    const SizeHints size = x.sizeHints(w);
    EXPECT_TRUE(size.flags & SizeHints::kMinSize) << "no minimum size";
    EXPECT_TRUE(size.flags & SizeHints::kMaxSize) << "no maximum size";
    EXPECT_EQ(size.minWidth, f.client.width);
    EXPECT_EQ(size.minHeight, f.client.height);
    EXPECT_EQ(size.maxWidth, f.client.width);
    EXPECT_EQ(size.maxHeight, f.client.height);

    const MotifHints motif = x.motifHints(w);
    ASSERT_TRUE(motif.present) << "no _MOTIF_WM_HINTS";
    EXPECT_FALSE(motif.allowsFunction(MotifHints::kFuncMinimize)) << std::hex << motif.functions;
    EXPECT_FALSE(motif.allowsFunction(MotifHints::kFuncMaximize)) << std::hex << motif.functions;
    EXPECT_FALSE(motif.hasDecoration(MotifHints::kDecorMinimize)) << std::hex << motif.decorations;
    EXPECT_FALSE(motif.hasDecoration(MotifHints::kDecorMaximize)) << std::hex << motif.decorations;

    const auto types = x.atomNames(w, "_NET_WM_WINDOW_TYPE");
    ASSERT_FALSE(types.empty()) << "no _NET_WM_WINDOW_TYPE";
    EXPECT_EQ(types.front(), f.tool ? "_NET_WM_WINDOW_TYPE_UTILITY" : "_NET_WM_WINDOW_TYPE_NORMAL");
    if (!f.tool) {
        EXPECT_FALSE(contains(types, "_NET_WM_WINDOW_TYPE_UTILITY"));
    }

    // The state as the window manager holds it for the mapped window.
    const auto state = x.atomNames(w, "_NET_WM_STATE");
    EXPECT_EQ(contains(state, "_NET_WM_STATE_SKIP_TASKBAR"), f.tool);

    // What the window manager made of the hints. (openbox keeps minimising
    // available whatever the hints say, so that is not asked of it.)
    const auto actions = x.atomNames(w, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_FALSE(contains(actions, "_NET_WM_ACTION_RESIZE"));
    EXPECT_FALSE(contains(actions, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_FALSE(contains(actions, "_NET_WM_ACTION_MAXIMIZE_VERT"));
    EXPECT_TRUE(contains(actions, "_NET_WM_ACTION_CLOSE"));
    EXPECT_TRUE(contains(actions, "_NET_WM_ACTION_MOVE"));
}

INSTANTIATE_TEST_SUITE_P(Program, WindowHints, ::testing::Values(kMain, kInformation, kProgress),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ scan

TEST(ScanRun, PressOfScanEndsWithTheProgressWindowUnmappedAndTheOthersShown)
{
    Session session;
    Program program(session);
    Connection& x = session.x();
    const xcb_window_t main = program.waitShown(kMain);
    ASSERT_NE(main, 0u);

    // The run starts as the press shows the progress window, so it is timed
    // from there; while xdotool is still running, not after it.
    const auto pressed = Clock::now();
    Child xdotool = program.startPressOfScan();
    const xcb_window_t progress = program.waitShown(kProgress);
    const auto shown = Clock::now();
    ASSERT_NO_FATAL_FAILURE(Program::expectClicked(xdotool));
    ASSERT_NE(progress, 0u) << "the press of SCAN showed no progress window";
    const xcb_window_t information = program.waitShown(kInformation);
    ASSERT_NE(information, 0u);

    ASSERT_TRUE(waitUntil([&] { return !x.viewable(progress); }, 15s)) << "the scan never ended";
    const double run = secondsSince(shown);
    const double sincePress = secondsSince(pressed);
    std::cout << "progress window shown for " << run << " s; " << sincePress
              << " s from the start of the press to its unmapping\n";
    RecordProperty("scan_seconds", std::to_string(run));
    // 107 ticks at the desktop's timer rate take about 1.7 s; timers at
    // Qt's 1 ms would end it in a tenth of that. Each bound is checked on
    // the figure that errs away from it.
    EXPECT_GE(run, 0.8);
    EXPECT_LE(sincePress, 10.0);

    EXPECT_TRUE(x.exists(progress)) << "the progress window is to be hidden, not destroyed";
    EXPECT_TRUE(x.shown(main));
    EXPECT_TRUE(x.shown(information));
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(x.viewable(progress)) << "the progress window came back";
    EXPECT_TRUE(x.shown(information));
    EXPECT_TRUE(program.process().running());
}

// ------------------------------------------------------------------ signals

struct EndSignal {
    const char* name;
    int number;
};

void PrintTo(const EndSignal& s, std::ostream* os) { *os << s.name; }

class SignalEnd : public ::testing::TestWithParam<EndSignal> {};

TEST_P(SignalEnd, LeavesTheEventLoopWithStatusZeroAndTheWindowsGo)
{
    Session session;
    Program program(session);
    Connection& x = session.x();
    const xcb_window_t main = program.waitShown(kMain);
    ASSERT_NE(main, 0u);
    ASSERT_NO_FATAL_FAILURE(program.pressScan());
    const xcb_window_t information = program.waitShown(kInformation);
    ASSERT_NE(information, 0u);

    ASSERT_NO_FATAL_FAILURE(expectOrderlyEnd(program.process(), GetParam().number));
    EXPECT_FALSE(x.exists(main));
    EXPECT_FALSE(x.exists(information));
}

INSTANTIATE_TEST_SUITE_P(Program, SignalEnd,
                         ::testing::Values(EndSignal{"SIGTERM", SIGTERM}, EndSignal{"SIGINT", SIGINT},
                                           EndSignal{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ press again

enum class Scan { None, Running, Finished };

// The middles of the two legend squares in the information window's client
// area (the frame's place, the square's place in it, half the square), in
// their colours: where the user sees that window and not the main window.
struct Spot {
    int x, y;
    uint32_t rgb;
};
const Spot kLegend[] = {{8 + 24 + 8, 120 + 24 + 8, 0x800000}, {8 + 24 + 8, 120 + 48 + 8, 0x00ff00}};

// A point of the main window's client area where only its backdrop lies.
constexpr int kBackdropX = 10, kBackdropY = 300;

class PressAgain : public ::testing::TestWithParam<Scan> {};

// A press of "SCAN" shows the side windows; when the user has clicked the
// main window over them, the next press must bring them to the front again,
// the progress window on top, as the first press does.
TEST_P(PressAgain, BringsTheSideWindowsBackInFrontOfTheMainWindow)
{
    const Scan scan = GetParam();
    Session session;
    Program program(session);
    Connection& x = session.x();
    const xcb_window_t main = program.waitShown(kMain);
    ASSERT_NE(main, 0u);
    ASSERT_NO_FATAL_FAILURE(program.pressScan());
    const xcb_window_t progress = program.waitShown(kProgress);
    const xcb_window_t information = program.waitShown(kInformation);
    ASSERT_NE(progress, 0u);
    ASSERT_NE(information, 0u);
    const auto place = x.clientArea(information);
    ASSERT_TRUE(place);

    // Both windows are managed, the first above the second.
    const auto above = [&](xcb_window_t upper, xcb_window_t lower) {
        const auto stack = x.stacking();
        const auto u = std::find(stack.begin(), stack.end(), upper), l = std::find(stack.begin(), stack.end(), lower);
        return u != stack.end() && l != stack.end() && u > l;
    };
    const auto legendShows = [&](bool shown) {
        return std::all_of(std::begin(kLegend), std::end(kLegend), [&](const Spot& s) {
            return (x.screenColor(place->x + s.x, place->y + s.y) == s.rgb) == shown;
        });
    };

    // In a running scan the program is held still while the test acts, so
    // that the run cannot end and hide the progress window meanwhile; it
    // goes on only to repaint. The window manager and the server go on.
    std::unique_ptr<Frozen> still;
    if (scan == Scan::Finished) {
        ASSERT_TRUE(waitUntil([&] { return !x.viewable(progress); }, 15s)) << "the scan never ended";
    } else {
        still = std::make_unique<Frozen>(program);
    }
    ASSERT_NO_FATAL_FAILURE(program.clickMainWindowAt(kBackdropX, kBackdropY));
    ASSERT_TRUE(
        waitUntil([&] { return above(main, information) && (scan == Scan::Finished || above(main, progress)); }, 10s))
        << "the click did not bring the main window to the front";
    still.reset();
    ASSERT_TRUE(waitUntil([&] { return legendShows(false); }, 10s)) << "the main window does not cover the legend";
    if (scan == Scan::Running)
        still = std::make_unique<Frozen>(program);

    ASSERT_NO_FATAL_FAILURE(program.pressScan());
    still.reset();
    EXPECT_TRUE(waitUntil(
        [&] { return above(information, main) && (scan == Scan::Finished || above(progress, information)); }, 10s))
        << "the side windows stay behind the main window, or the progress window is not on top";
    EXPECT_TRUE(waitUntil([&] { return legendShows(true); }, 10s)) << "the information window is not seen";
    // Nothing else changes: the place and what the window manager was told.
    EXPECT_EQ(x.clientArea(information), place);
    EXPECT_TRUE(contains(x.atomNames(information, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
}

INSTANTIATE_TEST_SUITE_P(Program, PressAgain, ::testing::Values(Scan::Running, Scan::Finished),
                         [](const auto& info) { return info.param == Scan::Running ? "MidScan" : "AfterTheScan"; });

// ------------------------------------------------------------------ lifetime

struct LifetimeCase {
    const char* name;
    Scan scan;
    // The user closes these in turn; the process is to end after the last
    // one and not before. A run hides the progress window by itself, so in
    // a running scan only the first close may be of that window.
    std::vector<WindowFacts> closes;
    // The first close stops the run (the main window's): the progress window
    // is then still on the screen when a whole run would long have hidden it.
    bool progressOutlivesTheRun = false;
};

void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.name; }

class Lifetime : public ::testing::TestWithParam<LifetimeCase> {};

TEST_P(Lifetime, ProcessEndsWithTheLastVisibleWindow)
{
    const LifetimeCase& c = GetParam();
    Session session;
    Program program(session);
    Connection& x = session.x();
    ASSERT_NE(program.waitShown(kMain), 0u);

    const auto pressed = Clock::now();
    if (c.scan != Scan::None) {
        ASSERT_NO_FATAL_FAILURE(program.pressScan());
        const xcb_window_t progress = program.waitShown(kProgress);
        ASSERT_NE(progress, 0u);
        ASSERT_NE(program.waitShown(kInformation), 0u);
        if (c.scan == Scan::Finished) {
            ASSERT_TRUE(waitUntil([&] { return !x.viewable(progress); }, 15s));
        }
    }

    for (std::size_t i = 0; i + 1 < c.closes.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(program.close(c.closes[i]));
        // The process would end within an event or two of the close.
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(program.process().running()) << "the process ended when the user closed " << c.closes[i].name;
        if (i == 0 && c.progressOutlivesTheRun) {
            std::this_thread::sleep_until(pressed + 3s);
            const auto progress = program.window(kProgress);
            EXPECT_TRUE(progress && x.shown(*progress)) << "the run went on without the main window";
            EXPECT_TRUE(program.process().running());
        }
    }

    ASSERT_NO_FATAL_FAILURE(program.close(c.closes.back()));
    const auto status = program.process().waitFor(10s);
    ASSERT_TRUE(status) << "the process lives on after the last visible window closed";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

INSTANTIATE_TEST_SUITE_P(
    Program, Lifetime,
    ::testing::Values(
        LifetimeCase{"MainWindowBeforeAnyScan", Scan::None, {kMain}},
        LifetimeCase{"MainWindowMidScanThenTheSideWindows", Scan::Running, {kMain, kProgress, kInformation}, true},
        LifetimeCase{"SideWindowsMidScanThenTheMainWindow", Scan::Running, {kProgress, kInformation, kMain}},
        LifetimeCase{"AfterTheScanWithTheProgressWindowHidden", Scan::Finished, {kInformation, kMain}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
