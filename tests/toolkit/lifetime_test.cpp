#include "controls.h"
#include "form.h"
#include "lifetime.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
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

TEST_F(LifetimeRule, ClosingTheOnlyVisibleWindowEndsTheLoop)
{
    main.show();
    EXPECT_EQ(run({[&] { main.window()->close(); }}), 0);
    EXPECT_FALSE(main.isLoaded());
}

TEST_F(LifetimeRule, HidingTheOnlyVisibleWindowEndsTheLoop)
{
    main.show();
    EXPECT_EQ(run({[&] { main.hide(); }}), 0);
    EXPECT_TRUE(main.isLoaded());
}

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

TEST_F(LifetimeRule, HidingOneWindowAndShowingAnotherInOneHandlerKeepsRunning)
{
    main.show();
    const int status = run({
        [&] {
            main.hide();
            tool.show();
        },
        [&] { tool.hide(); },
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(stepsRun, 2);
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

}  // namespace
