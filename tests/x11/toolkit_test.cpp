// The toolkit's windows in this process, on a private X server under
// openbox: a window that comes back on the screen after a hide or a close
// keeps what the window manager was told about the taskbar. The window
// manager drops a window's state when the window is withdrawn, so what was
// said at the first show is gone by the next.

#include "description.h"
#include "form.h"
#include "lifetime.h"
#include "session.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>

using namespace x11test;

namespace {

Session* gSession = nullptr;
QApplication* gApp = nullptr;

class X11Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        try {
            gSession = new Session;
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        for (const std::string& entry : gSession->clientEnvironment()) {
            const auto eq = entry.find('=');
            qputenv(entry.substr(0, eq).c_str(), QByteArray::fromStdString(entry.substr(eq + 1)));
        }
        qunsetenv("WAYLAND_DISPLAY");
        static int argc = 1;
        static char name[] = "x11_toolkit_test";
        static char* argv[] = {name, nullptr};
        gApp = new QApplication(argc, argv);
        tk::setUpApplication(*gApp);
    }

    void TearDown() override
    {
        // The application goes before its server does.
        delete gApp;
        delete gSession;
    }
};

void pump() { QCoreApplication::processEvents(); }

enum class Return { AfterHide, HiddenAndShownAtOnce, AfterUserClose };

struct Case {
    const char* name;
    tk::Border border;
    Return how;
    bool offTaskbar;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ShownAgain : public ::testing::TestWithParam<Case> {};

TEST_P(ShownAgain, KeepsWhatTheWindowManagerWasToldAboutTheTaskbar)
{
    const Case& c = GetParam();
    const tk::FormDesc desc{
        .caption = "Tool", .left = 3000, .top = 3000, .width = 4500, .height = 1500, .border = c.border};
    tk::Form form(desc);
    Connection& x = gSession->x();
    const auto offTaskbar = [&](xcb_window_t w) {
        const auto state = x.atomNames(w, "_NET_WM_STATE");
        return std::find(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR") != state.end();
    };

    form.show();
    xcb_window_t w = xcb_window_t(form.window()->winId());
    ASSERT_TRUE(waitUntil([&] { return x.shown(w); }, 10s, pump)) << "never shown";
    // Allow for a state that the window manager takes in after the map.
    waitUntil([&] { return offTaskbar(w) == c.offTaskbar; }, 1s, pump);
    EXPECT_EQ(offTaskbar(w), c.offTaskbar) << "at the first show";

    switch (c.how) {
    case Return::AfterHide:
        form.hide();
        // Withdrawn: the window manager has let go of the window and its state.
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto wmState = x.items(w, "WM_STATE");
                return !x.viewable(w) && (wmState.empty() || wmState[0] == 0);
            },
            10s, pump));
        break;
    case Return::HiddenAndShownAtOnce: form.hide(); break;
    case Return::AfterUserClose:
        x.closeThroughWindowManager(w);
        ASSERT_TRUE(waitUntil([&] { return !form.isLoaded(); }, 10s, pump)) << "the close did not unload";
        break;
    }

    form.show();
    w = xcb_window_t(form.window()->winId());
    ASSERT_TRUE(waitUntil([&] { return x.shown(w); }, 10s, pump)) << "never shown again";
    waitUntil([&] { return offTaskbar(w) == c.offTaskbar; }, 1s, pump);
    EXPECT_EQ(offTaskbar(w), c.offTaskbar) << "when shown again";
}

INSTANTIATE_TEST_SUITE_P(
    Toolkit, ShownAgain,
    ::testing::Values(Case{"ToolWindowAfterHide", tk::Border::FixedToolWindow, Return::AfterHide, true},
                      Case{"ToolWindowHiddenAndShownAtOnce", tk::Border::FixedToolWindow, Return::HiddenAndShownAtOnce,
                           true},
                      Case{"ToolWindowAfterUserClose", tk::Border::FixedToolWindow, Return::AfterUserClose, true},
                      Case{"SingleBorderWindowAfterHide", tk::Border::FixedSingle, Return::AfterHide, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Set up only when tests run, not when they are listed.
    ::testing::AddGlobalTestEnvironment(new X11Environment);
    return RUN_ALL_TESTS();
}
