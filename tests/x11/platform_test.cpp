// How the program starts, or why it does not, with the displays that a
// user's session may or may not offer: none at all, X11, Wayland, or both.
// Each case runs the program as a process in an environment of its own.

#include "session.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>

using namespace x11test;
namespace fs = std::filesystem;

namespace {

const std::string kMainTitle = "Quillomatic...";
const Rect kMainClientArea{172, 98, 785, 611};

// Nothing of the test's own environment that could name a display or a
// platform: only what any process needs, the sanitizers' settings (their
// reports must still reach the suite) and the given variables.
std::vector<std::string> environmentOf(const std::map<std::string, std::string>& set)
{
    std::vector<std::string> env;
    for (const char* name : {"PATH", "HOME", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(name))
            env.push_back(std::string(name) + '=' + value);
    for (const auto& [name, value] : set)
        env.push_back(name + '=' + value);
    return env;
}

// ------------------------------------------------------------------ no display

struct StopCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* message;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class NoDisplay : public ::testing::TestWithParam<StopCase> {};

TEST_P(NoDisplay, EndsWithOneLineThatSaysWhyAndStatusOne)
{
    const StopCase& c = GetParam();
    TempDir dir("quill-start");
    auto environment = c.environment;
    environment.emplace("XDG_RUNTIME_DIR", dir.path().string());
    Child program({QUILLOMATIC_PROGRAM}, environmentOf(environment), dir.path() / "output");

    const auto status = program.waitFor(30s);
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_FALSE(WIFSIGNALED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "wait status " << *status;
    EXPECT_EQ(readFile(dir.path() / "output"), std::string(c.message) + '\n');
}

// No X server holds a display number this high: Xvfb takes the lowest free.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Program, NoDisplay,
    ::testing::Values(
        StopCase{"NothingSet", {},
                 "quillomatic: DISPLAY is not set"},
        StopCase{"DisplayWithoutServer", {{"DISPLAY", ":65533"}},
                 "quillomatic: cannot open the X display \":65533\": no such display, or no access to it"},
        StopCase{"NotADisplayName", {{"DISPLAY", "no display"}},
                 "quillomatic: cannot open the X display \"no display\": not a display name"},
        StopCase{"WaylandDisplayWithoutCompositor", {{"WAYLAND_DISPLAY", "quill-none"}},
                 "quillomatic: DISPLAY is not set, and the Wayland display \"quill-none\" cannot be reached"},
        StopCase{"X11ChosenWithoutDisplay", {{"QT_QPA_PLATFORM", "xcb"}},
                 "quillomatic: DISPLAY is not set"},
        StopCase{"WaylandChosenWithoutCompositor", {{"QT_QPA_PLATFORM", "wayland"}},
                 "quillomatic: the Wayland display \"wayland-0\" cannot be reached"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(NoScreen, EndsWithOneLineThatSaysWhyAndStatusOne)
{
    Session x11;  // one screen, 0
    const std::string display = x11.display() + ".1";
    const fs::path output = x11.directory() / "program-output";
    Child program({QUILLOMATIC_PROGRAM},
                  environmentOf({{"DISPLAY", display}, {"XDG_RUNTIME_DIR", (x11.directory() / "runtime").string()}}),
                  output);

    const auto status = program.waitFor(30s);
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "wait status " << *status;
    EXPECT_EQ(readFile(output), "quillomatic: cannot open the X display \"" + display + "\": no such screen\n");
}

TEST(OtherPlatform, ChosenOnPurposeRunsWithoutAnyDisplay)
{
    TempDir dir("quill-start");
    Child program({QUILLOMATIC_PROGRAM},
                  environmentOf({{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", dir.path().string()}}),
                  dir.path() / "output");
    // Up and still running well after start-up, and quiet.
    EXPECT_FALSE(program.waitFor(3s)) << "the program ended";
    EXPECT_EQ(readFile(dir.path() / "output"), "");
    expectOrderlyEnd(program, SIGTERM);
}

// ------------------------------------------------------------------ Wayland

struct WaylandCase {
    const char* name;
    bool waylandSession;   // XDG_SESSION_TYPE=wayland, as a Wayland desktop sets it
    bool xDisplay;         // DISPLAY names the running X server
    const char* platform;  // QT_QPA_PLATFORM, if set
    bool onX11;            // where the main window is to appear
};

void PrintTo(const WaylandCase& c, std::ostream* os) { *os << c.name; }

class WaylandSession : public ::testing::TestWithParam<WaylandCase> {};

TEST_P(WaylandSession, MainWindowAppearsWhereExpected)
{
    const WaylandCase& c = GetParam();
    Session x11;
    Weston wayland;
    std::map<std::string, std::string> environment{{"WAYLAND_DISPLAY", wayland.socket()},
                                                   {"XDG_RUNTIME_DIR", wayland.runtimeDirectory().string()}};
    if (c.waylandSession)
        environment.emplace("XDG_SESSION_TYPE", "wayland");
    if (c.xDisplay)
        environment.emplace("DISPLAY", x11.display());
    if (c.platform)
        environment.emplace("QT_QPA_PLATFORM", c.platform);
    const fs::path output = x11.directory() / "program-output";
    Child program({QUILLOMATIC_PROGRAM}, environmentOf(environment), output);

    const auto onX11 = [&] {
        const auto w = x11.x().window(program.pid(), kMainTitle);
        return w && x11.x().shown(*w);
    };
    const auto onWayland = [&] {
        const auto titles = wayland.windowTitles(program.pid());
        return std::find(titles.begin(), titles.end(), kMainTitle) != titles.end();
    };
    ASSERT_TRUE(waitUntil([&] { return (c.onX11 ? onX11() : onWayland()) || !program.running(); }, 20s));
    ASSERT_TRUE(program.running()) << "the program ended:\n" << readFile(output);
    ASSERT_TRUE(c.onX11 ? onX11() : onWayland()) << "the main window did not appear";
    if (c.onX11) {
        EXPECT_EQ(x11.x().clientArea(*x11.x().window(program.pid(), kMainTitle)), kMainClientArea);
        EXPECT_FALSE(onWayland());
    } else {
        EXPECT_FALSE(x11.x().window(program.pid(), kMainTitle));
    }
    EXPECT_EQ(readFile(output), "");
    expectOrderlyEnd(program, SIGTERM);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Program, WaylandSession,
    ::testing::Values(
        //          name                              session X11    platform   on X11
        WaylandCase{"BothDisplaysRunsOnX11",          true,   true,  nullptr,   true},
        WaylandCase{"WaylandDisplayAloneRunsThere",   true,   false, nullptr,   false},
        WaylandCase{"WaylandDisplayOutsideASession",  false,  false, nullptr,   false},
        WaylandCase{"ChosenPlatformIsKept",           true,   true,  "wayland", false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
