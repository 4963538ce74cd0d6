/*
 * Tests the Timer control, which is built from a ControlDesc under a QObject host and places its
 * platform QTimer among that host's children, where qtimerOf finds it. Whether the timer starts on
 * comes from the description's enabled value, and on when it has none. setEnabled starts or stops
 * the QTimer. The interval the program reads stays as stored, while the QTimer runs at no less
 * than the platform granularity. tick() runs the handler through dispatch, and the control is
 * expected to fail cleanly once its Qt parent has gone.
 */
#include "controls.h"
#include "failure.h"
#include "helpers.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace tk;

// No .enabled is given here, and the first test expects such a timer to start on.
constexpr ControlDesc kStoredWithoutOnOff = {.name = "Timer1", .kind = Kind::Timer, .interval = 100};
constexpr ControlDesc kStoredOff = {.name = "Timer1", .kind = Kind::Timer, .interval = 1, .enabled = false};
constexpr ControlDesc kStoredOn = {.name = "Timer1", .kind = Kind::Timer, .interval = 1, .enabled = true};
constexpr ControlDesc kLong = {.name = "Timer1", .kind = Kind::Timer, .interval = 10000};

// Each test's host holds exactly one Timer, so this finds that control's QTimer, or nullptr if
// there is none.
QTimer* qtimerOf(const QObject& host) { return host.findChild<QTimer*>(); }

TEST(TimerControl, StoredWithoutAnOnOffValueItStartsOn)
{
    QObject host;
    Timer timer(kStoredWithoutOnOff, &host);
    int ticks = 0;
    timer.setHandler([&] { ++ticks; });
    EXPECT_TRUE(timer.enabled());
    ASSERT_NE(qtimerOf(host), nullptr);
    EXPECT_TRUE(qtimerOf(host)->isActive());
    // tick() reports whether the handler ran: true while on, false while off, as the next test
    // shows.
    EXPECT_TRUE(timer.tick());
    EXPECT_EQ(ticks, 1);
}

TEST(TimerControl, StoredOffItDoesNotTickUntilSwitchedOn)
{
    QObject host;
    Timer timer(kStoredOff, &host);
    int ticks = 0;
    timer.setHandler([&] { ++ticks; });
    EXPECT_FALSE(timer.enabled());
    EXPECT_FALSE(qtimerOf(host)->isActive());
    EXPECT_FALSE(timer.tick());
    EXPECT_EQ(ticks, 0);

    timer.setEnabled(true);
    EXPECT_TRUE(qtimerOf(host)->isActive());
    EXPECT_TRUE(timer.tick());
    EXPECT_EQ(ticks, 1);

    timer.setEnabled(false);
    EXPECT_FALSE(qtimerOf(host)->isActive());
    EXPECT_FALSE(timer.tick());
    EXPECT_EQ(ticks, 1);
}

TEST(TimerControl, StoredOnItStartsOn)
{
    QObject host;
    Timer timer(kStoredOn, &host);
    EXPECT_TRUE(timer.enabled());
    EXPECT_TRUE(qtimerOf(host)->isActive());
}

TEST(TimerControl, ShortIntervalsAreRaisedToThePlatformGranularity)
{
    const struct {
        int asked, given;
    } cases[] = {{1, 16}, {10, 16}, {15, 16}, {16, 16}, {17, 17}, {100, 100}, {10000, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const ControlDesc desc = {.name = "Timer1", .kind = Kind::Timer, .interval = c.asked};
        QObject host;
        Timer timer(desc, &host);
        EXPECT_EQ(timer.interval(), c.asked);  // what the program reads stays as stored
        EXPECT_EQ(timer.effectiveInterval(), c.given);
        EXPECT_EQ(qtimerOf(host)->interval(), c.given);
    }
}

TEST(TimerControl, AOneMillisecondTimerTicksAtMostOnceIn16Milliseconds)
{
    QObject host;
    Timer timer(kStoredOff, &host);
    int ticks = 0;
    timer.setHandler([&] { ++ticks; });
    QElapsedTimer clock;
    clock.start();
    timer.setEnabled(true);
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    timer.setEnabled(false);
    const qint64 elapsed = clock.elapsed();
    EXPECT_GE(ticks, 1);
    // A 1 ms timer would have ticked about 200 times; the bound tolerates a
    // slow machine, which only ever ticks less.
    EXPECT_LE(ticks, elapsed / Timer::kGranularityMs + 1) << "in " << elapsed << " ms";
}

TEST(TimerControl, SwitchingOnARunningTimerDoesNotRestartIt)
{
    QObject host;
    Timer timer(kLong, &host);
    ASSERT_TRUE(qtimerOf(host)->isActive());
    // After 60 ms the remaining time must be under 9970 ms; the 30 ms margin leaves room for
    // coarse timer resolution.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    timer.setEnabled(true);
    EXPECT_TRUE(timer.enabled());
    // A restart would have put the full 10 s back on the clock.
    EXPECT_LT(qtimerOf(host)->remainingTime(), 10000 - 30);
}

TEST(TimerControl, EachTickGoesThroughTheDispatch)
{
    QObject host;
    Timer timer(kStoredWithoutOnOff, &host);
    int ticks = 0;
    bool busyInside = false;
    timer.setHandler([&] {
        ++ticks;
        // Recorded inside the handler to show that tick() runs it under dispatch.
        busyInside = dispatchBusy();
        timer.tick();  // a tick that falls due inside a handler enters nothing
    });
    EXPECT_TRUE(timer.tick());
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(busyInside);
}

// The Qt parent of a timer may go before the control does.
TEST(TimerControl, WhenItsParentGoesFirstItFailsAndIsNotFreedTwice)
{
    auto host = std::make_unique<QObject>();
    Timer timer(kStoredOn, host.get());
    // Destroying the host also deletes its QTimer child, so the Timer must not delete it a second
    // time on its own destruction.
    host.reset();
    // Using the control after its QTimer is gone must raise ObjectRequired.
    test::expectFailure([&] { timer.setEnabled(false); }, ErrorCode::ObjectRequired);
}

TEST(TimerControl, ADestroyedTimerStopsAndNoTickReachesIt)
{
    QObject host;
    // A QPointer turns null if the QTimer is deleted, so the checks below can tell "still alive
    // and stopped" from "deleted".
    QPointer<QTimer> qtimer;
    int ticks = 0;
    {
        Timer timer(kStoredOn, &host);
        timer.setHandler([&] { ++ticks; });
        qtimer = qtimerOf(host);
        ASSERT_TRUE(qtimer && qtimer->isActive());
    }
    // The platform timer goes with its parent; until then it stands still,
    // and even started again it ticks into nothing.
    ASSERT_TRUE(qtimer);
    EXPECT_FALSE(qtimer->isActive());
    // The QTimer is forced back on for 50 ms; ticks must stay 0, so no tick reaches the destroyed
    // control's handler.
    qtimer->start(1);
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ticks, 0);
}

}  // namespace
