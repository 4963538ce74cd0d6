#include "support.h"

#include <QPaintEvent>
#include <QTest>

namespace {

// Records every paint event a widget gets.
class PaintSpy : public QObject {
public:
    QRegion painted;
    long long area = 0;  // summed over events: a row painted twice counts twice
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            const QRegion r = static_cast<QPaintEvent*>(e)->region();
            painted += r;
            for (const QRect& rect : r)
                area += 1LL * rect.width() * rect.height();
            ++events;
        }
        return false;
    }
};

using Repaint = StartedProgram;

// A scan must not repaint the window or the plan, and the strip only where
// it grows: the whole plan repainted 62.5 times a second is what would make a
// scan cost CPU. The press itself, which moves the focus off the plan, must
// not repaint the plan either.
TEST_F(Repaint, ScanPaintsEachNewRowOfTheStripOnceAndNothingElse)
{
    QWidget* w = form1.window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QCoreApplication::processEvents();  // no timer runs yet: this settles
    ASSERT_EQ(w->focusWidget(), form1.Picture1->widget());

    PaintSpy strip, plan, window;
    form1.porr->widget()->installEventFilter(&strip);
    form1.Picture1->widget()->installEventFilter(&plan);
    w->installEventFilter(&window);

    QTest::mouseClick(form1.Command1->widget(), Qt::LeftButton);
    ASSERT_TRUE(form1.Timer1->enabled());
    for (int i = 0; i < 20; ++i) {
        scanTick();
        QCoreApplication::processEvents();
    }
    // The real timer ticks too: stop it, so that no tick lands after the
    // last repaint, then let that repaint land.
    form1.Timer1->setEnabled(false);
    QTest::qWait(50);
    const int grown = form1.porr->widget()->height() - 16;

    EXPECT_GE(grown, 20 * 5);
    EXPECT_EQ(strip.painted, QRegion(0, 16, 439, grown));
    EXPECT_EQ(strip.area, 439LL * grown);
    EXPECT_EQ(plan.events, 0);
    // Only the button's own look changes on the window: pressed, released,
    // focused; its rounded corners show the window beneath.
    EXPECT_EQ(window.painted.subtracted(form1.Command1->widget()->geometry()), QRegion());
}

}  // namespace
