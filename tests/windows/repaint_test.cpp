#include "support.h"

#include <QPaintEvent>
#include <QTest>

namespace {

// Records the region of every paint event a widget gets.
class PaintSpy : public QObject {
public:
    QRegion painted;
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++events;
        }
        return false;
    }
};

using Repaint = StartedProgram;

// A scan step must not repaint the window, only the strip's new rows: the
// whole plan repainted 64 times a second is what makes a scan cost CPU.
TEST_F(Repaint, ScanStepPaintsOnlyTheNewlyUncoveredRows)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1.window()));
    pressScan();
    QCoreApplication::processEvents();
    scanTick();
    QCoreApplication::processEvents();  // let the first step's repaint settle

    PaintSpy strip, plan, window;
    form1.porr->widget()->installEventFilter(&strip);
    form1.Picture1->widget()->installEventFilter(&plan);
    form1.window()->installEventFilter(&window);
    const int before = form1.porr->widget()->height();
    scanTick();
    QCoreApplication::processEvents();

    // The real scan timer runs too, so under load another step may come
    // before or after the repaint: what was painted must still hold this
    // step's rows and nothing above them.
    const int after = form1.porr->widget()->height();
    EXPECT_EQ(strip.painted.intersected(QRegion(0, before, 439, 5)), QRegion(0, before, 439, 5));
    EXPECT_EQ(strip.painted.subtracted(QRegion(0, before, 439, after - before)), QRegion());
    EXPECT_EQ(plan.events, 0);
    EXPECT_EQ(window.events, 0);
}

}  // namespace
