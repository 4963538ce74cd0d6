/*
 * Tests the main window as the StartedProgram fixture leaves it: its fixed title, place and size,
 * where its four controls sit and how they stack, and that the strip adds nothing visible at its
 * starting height. It also checks that the scan timer is off with no side window created yet, and
 * that focus starts on Picture1. Tab moves the focus on to porr and then Command1, and only Space
 * on that button starts the scan.
 */
#include "support.h"

#include <QTest>

namespace {

using Form1Window = StartedProgram;

TEST_F(Form1Window, OpensAtItsPlaceWithItsTitleAndFixedSize)
{
    QWidget* w = form1.window();
    EXPECT_EQ(w->windowTitle(), "Quillomatic...");
    // geometry() excludes the frame, so these are client-area pixels.
    EXPECT_EQ(w->geometry(), QRect(172, 98, 785, 611));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(w->minimumSize(), QSize(785, 611));
    EXPECT_EQ(w->maximumSize(), QSize(785, 611));
    const Qt::WindowFlags f = w->windowFlags();
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    // The side windows are Qt::Tool; the main window must not be.
    EXPECT_NE(w->windowType(), Qt::Tool);
}

TEST_F(Form1Window, ChildrenSitAtTheirPixelsStackedInStoredOrder)
{
    struct Row {
        const char* name;
        QRect rect;
    };
    // Rows run from the top of the stack down; prepending reverses them into Qt's bottom-up order,
    // so Shape2 must be the lowest sibling and Command1 the highest.
    const Row rows[] = {
        {"Command1", {320, 584, 457, 25}},
        {"porr", {328, 16, 439, 16}},
        {"Picture1", {328, 16, 440, 552}},
        {"Shape2", {320, 8, 457, 569}},
    };
    QList<QWidget*> topDown;
    for (const Row& row : rows) {
        QWidget* w = form1.control(row.name).widget();
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(w->geometry(), row.rect) << row.name;
        topDown.prepend(w);
    }
    // Qt lists siblings from the bottom of the stack up.
    QList<QWidget*> stack;
    // Non-widget children are skipped, so only the four controls take part in the comparison.
    for (QObject* o : form1.window()->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            stack.append(w);
    EXPECT_EQ(stack, topDown);
}

TEST_F(Form1Window, StripAtItsStartingHeightChangesNothingOnScreen)
{
    // porr sits over Picture1's top 16 rows, so identical grabs mean that at its starting height
    // the strip shows nothing of its own.
    const QImage with = form1.window()->grab().toImage();
    form1.porr->widget()->hide();
    const QImage without = form1.window()->grab().toImage();
    EXPECT_EQ(with, without);
}

TEST_F(Form1Window, ScanTimerIsOffAndNoSideWindowExistsAtStart)
{
    EXPECT_FALSE(form1.Timer1->enabled());
    EXPECT_EQ(form1.Timer1->interval(), 1);
    // Neither side window is created before the scan is pressed.
    EXPECT_TRUE(tk::InstanceSlot<Form2>::isEmpty());
    EXPECT_TRUE(tk::InstanceSlot<Form3>::isEmpty());
    // 240 is the strip's 16-pixel height in the units strip() reads.
    EXPECT_FLOAT_EQ(strip(), 240.0f);
}

TEST_F(Form1Window, FocusStartsOnThePlanAndTabReachesScan)
{
    QWidget* w = form1.window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->focusWidget(), form1.Picture1->widget());

    // Enter and Space on the plan start nothing.
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    QTest::keyClick(w->focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(form1.Timer1->enabled());

    QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(w->focusWidget(), form1.porr->widget());
    QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(w->focusWidget(), form1.Command1->widget());

    // No default button: Enter does not press "SCAN" even with the focus on it.
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    QTest::keyClick(w->focusWidget(), Qt::Key_Enter);
    EXPECT_FALSE(form1.Timer1->enabled());

    // Space clicks the focused button, and that one press starts the timer and shows both side
    // windows.
    QTest::keyClick(w->focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(form1.Timer1->enabled());
    EXPECT_TRUE(Form2::instance().isVisible());
    EXPECT_TRUE(Form3::instance().isVisible());
}

}  // namespace
