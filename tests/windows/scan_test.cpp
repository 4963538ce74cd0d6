#include "convert.h"
#include "lifetime.h"
#include "support.h"

#include <QApplication>
#include <QTimer>

namespace {

using Scan = StartedProgram;

TEST_F(Scan, PressTurnsTheTimerOnAndShowsBothWindowsOnce)
{
    pressScan();
    EXPECT_TRUE(form1.Timer1->enabled());
    Form2& f2 = Form2::instance();
    Form3& f3 = Form3::instance();
    EXPECT_TRUE(f2.isVisible());
    EXPECT_TRUE(f3.isVisible());
    EXPECT_EQ(percent(), "");  // nothing counts before the first tick
    pressScan();
    EXPECT_EQ(&Form2::instance(), &f2);
    EXPECT_EQ(&Form3::instance(), &f3);
}

TEST_F(Scan, FollowsItsTimeLineTickByTick)
{
    struct Row {
        int tick;
        float strip;
        float bar;
        const char* caption;
        bool running;
    };
    const Row rows[] = {
        {1, 315, 1, "1%", true},        {2, 390, 2, "2%", true},        {100, 7740, 100, "100%", true},
        {101, 7815, 100, "100%", true}, {106, 8190, 100, "100%", true}, {107, 8265, 100, "100%", false},
    };
    pressScan();
    int done = 0;
    for (const Row& row : rows) {
        while (done < row.tick) {
            ASSERT_TRUE(scanTick()) << "timer stopped early, at tick " << done;
            ++done;
        }
        EXPECT_FLOAT_EQ(strip(), row.strip) << "tick " << row.tick;
        EXPECT_FLOAT_EQ(bar(), row.bar) << "tick " << row.tick;
        EXPECT_EQ(percent(), row.caption) << "tick " << row.tick;
        EXPECT_EQ(form1.Timer1->enabled(), row.running) << "tick " << row.tick;
        EXPECT_EQ(Form3::instance().isVisible(), row.running) << "tick " << row.tick;
        EXPECT_EQ(Form2::instance().Timer1->enabled(), row.running) << "tick " << row.tick;
    }
    EXPECT_TRUE(Form2::instance().isVisible());
    EXPECT_TRUE(Form3::instance().isLoaded());
    EXPECT_EQ(form1.porr->widget()->size(), QSize(439, 551));
}

// The strip holds whole pixels of 15 twips, so no height read back is 8260
// and every sum written is 5 twips past a held height: no reachable height
// tells a strict comparison from one that is not, nor the read-back from the
// sum. What shows is where the threshold lies: 8250, the tallest held height
// not past 8260, goes on, and 8265, the next one, stops.
TEST_F(Scan, StopComesAtTheFirstHeldHeightPastTheThreshold)
{
    const struct {
        float before, after;  // held heights around one tick
        bool running;
    } rows[] = {{8175, 8250, true}, {8190, 8265, false}};
    for (const auto& row : rows) {
        pressScan();
        form1.porr->setHeight(row.before);
        scanTick();
        EXPECT_FLOAT_EQ(strip(), row.after);
        EXPECT_EQ(form1.Timer1->enabled(), row.running) << row.after;
    }
}

TEST_F(Scan, PressDuringARunResetsNothing)
{
    pressScan();
    for (int i = 0; i < 10; ++i)
        scanTick();
    pressScan();
    scanTick();
    EXPECT_FLOAT_EQ(strip(), 240 + 75 * 11);
    EXPECT_FLOAT_EQ(bar(), 11);
    EXPECT_EQ(percent(), "11%");
}

TEST_F(Scan, PressAfterARunGrowsTheStripOneStepAndHidesTheProgressAgain)
{
    pressScan();
    runToStop();
    const QString address = Form2::instance().Label1->caption();
    const QString count = Form2::instance().Label2->caption();

    pressScan();
    EXPECT_TRUE(Form3::instance().isVisible());
    EXPECT_EQ(percent(), "100%");
    EXPECT_FALSE(Form2::instance().Timer1->enabled());  // nothing switches it on again
    EXPECT_EQ(runToStop(), 1);
    EXPECT_FLOAT_EQ(strip(), 8340);
    EXPECT_FALSE(Form3::instance().isVisible());
    EXPECT_FLOAT_EQ(bar(), 100);
    EXPECT_EQ(Form2::instance().Label1->caption(), address);
    EXPECT_EQ(Form2::instance().Label2->caption(), count);
}

TEST_F(Scan, StripTallerThanItsPictureShowsItsOwnBackground)
{
    pressScan();
    runToStop();
    pressScan();
    runToStop();
    const QImage strip = form1.porr->widget()->grab().toImage();
    ASSERT_EQ(strip.height(), 556);
    const QImage below = strip.copy(0, 552, 439, 4).convertToFormat(QImage::Format_RGB32);
    QImage face(below.size(), QImage::Format_RGB32);
    face.fill(qRgb(239, 239, 239));  // the theme's face of a control, as a frame shows it
    EXPECT_EQ(below, face);
}

TEST_F(Scan, ProgressWindowClosedMidRunComesBackHiddenAndCountsFromZero)
{
    pressScan();
    for (int i = 0; i < 50; ++i)
        scanTick();
    Form3::instance().window()->close();
    EXPECT_FALSE(Form3::instance().isLoaded());
    scanTick();
    EXPECT_TRUE(Form3::instance().isLoaded());
    EXPECT_FALSE(Form3::instance().isVisible());
    EXPECT_FLOAT_EQ(bar(), 1);
    EXPECT_EQ(percent(), "1%");
    EXPECT_EQ(runToStop() + 51, 107);
    EXPECT_FLOAT_EQ(bar(), 57);
    EXPECT_EQ(percent(), "57%");
}

TEST_F(Scan, InformationWindowClosedMidRunIsReloadedHiddenAndSwitchedOff)
{
    pressScan();
    for (int i = 0; i < 30; ++i)
        scanTick();
    Form2::instance().window()->close();
    for (int i = 0; i < 50; ++i)
        scanTick();
    EXPECT_FALSE(Form2::instance().isLoaded());  // nothing refers to it until the stop
    runToStop();
    Form2& f2 = Form2::instance();
    EXPECT_TRUE(f2.isLoaded());
    EXPECT_FALSE(f2.isVisible());
    EXPECT_FALSE(f2.Timer1->enabled());
    EXPECT_EQ(f2.Label1->caption(), "SEX");
    EXPECT_EQ(f2.Label2->caption(), "1");
}

TEST_F(Scan, InformationWindowClosedThenPressComesBackShownAndRunning)
{
    pressScan();
    runToStop();
    Form2::instance().window()->close();
    pressScan();
    Form2& f2 = Form2::instance();
    EXPECT_TRUE(f2.isVisible());
    EXPECT_EQ(f2.Label1->caption(), "SEX");
    EXPECT_EQ(f2.Label2->caption(), "1");
    EXPECT_TRUE(f2.Timer1->enabled());
    runToStop();
    EXPECT_FALSE(f2.Timer1->enabled());
}

TEST_F(Scan, MainWindowClosedMidRunStopsTheStepsOnly)
{
    pressScan();
    for (int i = 0; i < 40; ++i)
        scanTick();
    form1.window()->close();
    EXPECT_FALSE(form1.isLoaded());
    EXPECT_TRUE(Form2::instance().isVisible());
    EXPECT_TRUE(Form3::instance().isVisible());
    EXPECT_EQ(percent(), "40%");
    EXPECT_TRUE(Form2::instance().Timer1->tick());  // the refresh goes on
    EXPECT_EQ(Form2::instance().Label2->caption(), "100");
}

// The real event loop, from the press to the user closing every window. The
// process must outlive the main window while the information window is open.
TEST_F(Scan, ProcessOutlivesTheMainWindowUntilTheLastWindowCloses)
{
    // Each close waits for the refresh to have moved the counter on, however
    // slowly the loop runs: first past its start, then past where it stood at
    // the main window's close.
    double counterAtClose = 0, counterLater = 0;
    const auto counter = [] { return tk::val(Form2::instance().Label2->caption()); };
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (counterAtClose == 0 && counter() > 1) {
            counterAtClose = counter();
            form1.window()->close();
        } else if (counterAtClose > 0 && counter() > counterAtClose) {
            counterLater = counter();
            user.stop();
            Form2::instance().window()->close();
            Form3::instance().window()->close();
        }
    });
    QTimer::singleShot(0, [&] {
        pressScan();
        user.start(10);
    });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(2); });  // a hang fails here
    EXPECT_EQ(tk::exec(*qApp), 0);
    EXPECT_GT(counterAtClose, 1);
    EXPECT_GT(counterLater, counterAtClose);
}

TEST_F(Scan, ProcessEndsWhenOnlyHiddenWindowsAreLeft)
{
    QTimer::singleShot(0, [&] { pressScan(); });
    QTimer::singleShot(50, [&] {
        while (scanTick()) {
        }
        Form2::instance().window()->close();  // the progress window is hidden now
    });
    QTimer::singleShot(100, [&] { form1.window()->close(); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(tk::exec(*qApp), 0);
    EXPECT_TRUE(Form3::instance().isLoaded());
}

}  // namespace
