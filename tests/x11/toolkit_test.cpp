// The toolkit's windows in this process, on a private X server under
// openbox: a window that comes back on the screen after a hide or a close
// keeps what the window manager was told about the taskbar. The window
// manager drops a window's state when the window is withdrawn, so what was
// said at the first show is gone by the next. And what the toolkit writes
// into a window's state, whatever it finds there.

#include "description.h"
#include "form.h"
#include "lifetime.h"
#include "session.h"
#include "x11hints.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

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

// ------------------------------------------------------------------ state

struct StateCase {
    const char* name;
    // The property before, if any: its type and its atoms (for ATOM) or
    // numbers (any other type).
    const char* typeBefore;
    std::vector<std::string> before;
    // Lookups that failed are passed on as XCB_ATOM_NONE.
    bool stateKnown, skipKnown;
    const char* typeAfter;  // null: no property
    std::vector<std::string> after;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class SkipTaskbarState : public ::testing::TestWithParam<StateCase> {};

TEST_P(SkipTaskbarState, IsAddedOnlyWithKnownAtomsAndWithoutAnXError)
{
    const StateCase& c = GetParam();
    Connection x(gSession->display());  // a connection of its own: its errors are this test's
    xcb_connection_t* raw = x.raw();
    const xcb_window_t w = xcb_generate_id(raw);
    xcb_create_window(raw, XCB_COPY_FROM_PARENT, w, x.root(), 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t state = x.atom("_NET_WM_STATE");
    if (c.typeBefore) {
        std::vector<uint32_t> values;
        for (const std::string& v : c.before)
            values.push_back(std::string_view(c.typeBefore) == "ATOM" ? x.atom(v) : uint32_t(std::stoul(v)));
        xcb_change_property(raw, XCB_PROP_MODE_REPLACE, w, state, x.atom(c.typeBefore), 32, uint32_t(values.size()),
                            values.data());
    }

    tk::addSkipTaskbarState(raw, w, c.stateKnown ? state : xcb_atom_t(XCB_ATOM_NONE),
                            c.skipKnown ? x.atom("_NET_WM_STATE_SKIP_TASKBAR") : xcb_atom_t(XCB_ATOM_NONE));

    std::free(xcb_get_input_focus_reply(raw, xcb_get_input_focus(raw), nullptr));  // every error is in now
    while (xcb_generic_event_t* event = xcb_poll_for_event(raw)) {
        EXPECT_NE(int(event->response_type), 0)
            << "X error " << int(reinterpret_cast<xcb_generic_error_t*>(event)->error_code);
        std::free(event);
    }
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(raw, xcb_get_property(raw, 0, w, state, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    ASSERT_TRUE(reply);
    const std::string type = reply->type == XCB_ATOM_NONE ? "" : x.atomName(reply->type);
    std::free(reply);
    EXPECT_EQ(type, c.typeAfter ? c.typeAfter : "");
    if (type == "ATOM") {
        EXPECT_EQ(x.atomNames(w, "_NET_WM_STATE"), c.after);
    }
    xcb_destroy_window(raw, w);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Toolkit, SkipTaskbarState,
    ::testing::Values(
        //       name                    before: type  atoms or numbers               state  skip   after: type  atoms
        StateCase{"NoStateYet",            nullptr,    {},                             true,  true,  "ATOM", {"_NET_WM_STATE_SKIP_TASKBAR"}},
        StateCase{"OtherStatesKept",       "ATOM",     {"_NET_WM_STATE_ABOVE"},        true,  true,  "ATOM", {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR"}},
        StateCase{"NotAddedTwice",         "ATOM",     {"_NET_WM_STATE_SKIP_TASKBAR"}, true,  true,  "ATOM", {"_NET_WM_STATE_SKIP_TASKBAR"}},
        StateCase{"OtherTypeReplaced",     "CARDINAL", {"7"},                          true,  true,  "ATOM", {"_NET_WM_STATE_SKIP_TASKBAR"}},
        StateCase{"SkipAtomLookupFailed",  nullptr,    {},                             true,  false, nullptr, {}},
        StateCase{"StateAtomLookupFailed", "ATOM",     {"_NET_WM_STATE_ABOVE"},        false, true,  "ATOM", {"_NET_WM_STATE_ABOVE"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Set up only when tests run, not when they are listed.
    ::testing::AddGlobalTestEnvironment(new X11Environment);
    return RUN_ALL_TESTS();
}
