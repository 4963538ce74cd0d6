#include "controls.h"
#include "failure.h"
#include "form.h"
#include "lifetime.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace tk;

constexpr ControlDesc kControls[] = {
    {.name = "Label1", .kind = Kind::Label, .width = 1500, .height = 300, .caption = "start"},
};

constexpr FormDesc kMain = {
    .caption = "Main",
    .left = 1500,
    .top = 1500,
    .width = 4500,
    .height = 3000,
    .controls = kControls,
};

constexpr FormDesc kTool = {
    .caption = "Tool",
    .left = 7500,
    .top = 1500,
    .width = 3000,
    .height = 1500,
    .border = Border::FixedToolWindow,
    .controls = kControls,
};

class LifetimeRule : public testing::Test {
protected:
    static constexpr int kHung = 99;

    // Runs the event loop under the rule; each step runs in an event of its
    // own, a short while after the one before, as a user's actions would.
    int run(std::vector<std::function<void()>> steps)
    {
        for (std::size_t i = 0; i < steps.size(); ++i)
            QTimer::singleShot(int(i) * 50, &context, [this, i, step = steps[i]] {
                stepsRun = int(i) + 1;
                step();
            });
        QTimer::singleShot(10000, &context, [] { QCoreApplication::exit(kHung); });
        return tk::exec(*qApp);
    }

    QObject context;  // ends the steps not yet run with the test
    Form main{kMain};
    Form tool{kTool};
    int stepsRun = 0;
};

// Every way a window leaves the screen is seen, the toolkit's own and Qt's.
struct Leaving {
    const char* name;
    void (*leave)(Form&);
    bool staysLoaded;
};

const Leaving kLeavings[] = {
    {"FormHide", [](Form& f) { f.hide(); }, true},
    {"WindowHide", [](Form& f) { f.window()->hide(); }, true},
    {"UserClose", [](Form& f) { f.window()->close(); }, false},
    {"Unload", [](Form& f) { f.unload(); }, false},
};

void PrintTo(const Leaving& l, std::ostream* os) { *os << l.name; }

class LeavingWindow : public LifetimeRule, public testing::WithParamInterface<Leaving> {};

TEST_P(LeavingWindow, TheOnlyVisibleWindowLeavingEndsTheLoop)
{
    main.show();
    EXPECT_EQ(run({[&] { GetParam().leave(main); }}), 0);
    EXPECT_EQ(main.isLoaded(), GetParam().staysLoaded);
}

TEST_P(LeavingWindow, OneWindowLeavingAndAnotherShownInOneHandlerKeepsRunning)
{
    main.show();
    const int status = run({
        [&] {
            GetParam().leave(main);
            tool.show();
        },
        [&] { tool.hide(); },
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(stepsRun, 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingWindow, testing::ValuesIn(kLeavings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifetimeRule, AHiddenLoadedWindowDoesNotKeepTheProcessUp)
{
    main.show();
    tool.load();
    ASSERT_TRUE(tool.isLoaded());
    EXPECT_EQ(run({[&] { main.window()->close(); }}), 0);
    EXPECT_TRUE(tool.isLoaded());  // still loaded, only not on screen
}

TEST_F(LifetimeRule, ClosingTheMainWindowWhileAnotherStaysShownKeepsRunning)
{
    main.show();
    tool.show();
    bool toolStillShown = false;
    const int status = run({
        [&] { main.window()->close(); },
        [&] { toolStillShown = tool.isVisible(); },
        [&] { tool.window()->close(); },
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(stepsRun, 3);  // the loop lived on after the first close
    EXPECT_TRUE(toolStillShown);
}

TEST_F(LifetimeRule, ClosingAWindowThatIsNotTheLastKeepsRunningUntilTheLastGoes)
{
    main.show();
    tool.show();
    const int status = run({
        [&] { tool.window()->close(); },
        [&] { main.window()->close(); },
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(stepsRun, 2);
}

// The report of a failure is a window too, but not one of the program's: it
// neither ends the process before the user has read it nor keeps it up
// after, and the process ends with the failure's status.
TEST_F(LifetimeRule, AFailureReportOutlastsTheLastWindowAndTheStatusIsOne)
{
    bool reportRead = false;
    setFailureReporter([&](const Failure&) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Report"), QStringLiteral("failed"), QMessageBox::Ok);
        // The user reads it for a while, then presses OK.
        QTimer::singleShot(200, &box, &QMessageBox::accept);
        reportRead = box.exec() == QMessageBox::Accepted;
    });
    main.show();
    const int status = run({[&] {
        dispatch([&] {
            main.hide();
            throw Failure(ErrorCode::Overflow);
        });
    }});
    setFailureReporter(nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(reportRead) << "the report was cut short";
}

}  // namespace
