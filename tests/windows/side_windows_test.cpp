/*
 * Tests the two side windows, Form3 and Form2, each reached through instance(). Each loads hidden
 * as a fixed-size tool window with its controls at set pixels inside set parents, and starts with
 * fixed captions, fonts, values and timer settings. Closing a window unloads it, and the next
 * reference through the same object loads it again with its starting values. The tests check this
 * by comparing with what was set before the close.
 */
#include "support.h"

#include <QFont>
#include <QTest>

namespace {

// index is -1 for controls reached without one, and 0 for Label3, which is reached as Label3(0).
struct Layout {
    const char* name;
    int index;
    QRect rect;          // within the window's client area or its frame
    const char* parent;  // nullptr: the client area
};

// Checks each control's rectangle relative to its parent and that the parent is the named control,
// looked up without an index, or else the window itself.
void expectLayout(tk::Form& form, std::initializer_list<Layout> rows)
{
    for (const Layout& row : rows) {
        QWidget* w = form.control(row.name, row.index).widget();
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(w->geometry(), row.rect) << row.name;
        QWidget* expectedParent = row.parent ? form.control(row.parent).widget() : form.window();
        EXPECT_EQ(w->parentWidget(), expectedParent) << row.name;
    }
}

TEST(ProgressWindow, LoadsHiddenEmptyAndAtItsPlace)
{
    Form3& f = Form3::instance();
    // load() creates the window without showing it.
    f.load();
    EXPECT_FALSE(f.isVisible());
    QWidget* w = f.window();
    EXPECT_EQ(w->windowTitle(), "SCANING...");
    EXPECT_EQ(w->geometry(), QRect(252, 510, 488, 48));
    // Equal minimum and maximum sizes fix the size.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowType(), Qt::Tool);
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    expectLayout(f, {{"Frame1", -1, {8, 0, 473, 41}, nullptr}, {"ProgressBar1", -1, {8, 16, 457, 17}, "Frame1"}});
    EXPECT_EQ(f.Frame1->caption(), "");
    // Read by name through lateGet and compared as a Variant, so both type and value must match.
    EXPECT_EQ(tk::lateGet(*f.ProgressBar1, "Value"), tk::Variant(0.0f));
    EXPECT_FLOAT_EQ(f.ProgressBar1->minimum(), 0.0f);
    EXPECT_FLOAT_EQ(f.ProgressBar1->maximum(), 100.0f);
}

TEST(ProgressWindow, ClosedWindowComesBackWithStartingValues)
{
    Form3& f = Form3::instance();
    f.show();
    tk::latePut(*f.ProgressBar1, "Value", tk::Variant(42.0f));
    f.Frame1->setCaption("42%");
    f.window()->close();
    // This must come before any member access, since such a reference loads the window again.
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(&Form3::instance(), &f);
    EXPECT_EQ(f.Frame1->caption(), "");  // this reference loads it again
    EXPECT_FALSE(f.isVisible());
    // The 42 set before the close does not survive the reload.
    EXPECT_EQ(tk::lateGet(*f.ProgressBar1, "Value").toSingle(), 0.0f);
}

TEST(InformationWindow, LoadsHiddenWithItsLayoutTextsAndTimer)
{
    Form2& f = Form2::instance();
    f.load();
    EXPECT_FALSE(f.isVisible());
    QWidget* w = f.window();
    EXPECT_EQ(w->windowTitle(), "Information Window");
    EXPECT_EQ(w->geometry(), QRect(445, 148, 286, 212));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowType(), Qt::Tool);
    // Label1 and Label2 share one rectangle, each inside its own frame.
    expectLayout(f, {
                        {"Frame1", -1, {8, 8, 273, 49}, nullptr},
                        {"Label1", -1, {16, 16, 249, 25}, "Frame1"},
                        {"Frame2", -1, {8, 64, 273, 49}, nullptr},
                        {"Label2", -1, {16, 16, 249, 25}, "Frame2"},
                        {"Frame3", -1, {8, 120, 273, 81}, nullptr},
                        {"Shape1", -1, {24, 24, 17, 17}, "Frame3"},
                        {"Label3", 0, {48, 24, 169, 17}, "Frame3"},
                        {"Shape2", -1, {24, 48, 17, 17}, "Frame3"},
                        {"Label4", -1, {48, 48, 121, 17}, "Frame3"},
                    });
    // Compared exactly, trailing space included.
    EXPECT_EQ(f.Frame1->caption(), "Senaste URL ");
    EXPECT_EQ(f.Frame2->caption(), QString::fromUtf8("Antal sexsurfare p\u00e5 QV"));
    EXPECT_EQ(f.Frame3->caption(), QString::fromUtf8("F\u00f6rklaring"));
    EXPECT_EQ(f.Label1->caption(), "SEX");
    EXPECT_EQ(f.Label2->caption(), "1");
    EXPECT_EQ(f.Label3(0)->caption(), "= Icke Porrsurfare (tjejer)");
    EXPECT_EQ(f.Label4->caption(), "= Porrsurfare");
    EXPECT_TRUE(f.Timer1->enabled());
    EXPECT_EQ(f.Timer1->interval(), 100);
    // Both the set and the effective interval read 100.
    EXPECT_EQ(f.Timer1->effectiveInterval(), 100);
}

TEST(InformationWindow, LabelsCarryTheirBoldFontsInPixels)
{
    Form2& f = Form2::instance();
    const struct {
        QWidget* label;
        int pixels;
    } rows[] = {
        {f.Label1->widget(), 16}, {f.Label2->widget(), 16}, {f.Label3(0)->widget(), 13}, {f.Label4->widget(), 13}};
    for (const auto& row : rows) {
        // pixelSize() returns -1 for a font sized in points, so this also checks that the size was
        // set in pixels.
        EXPECT_EQ(row.label->font().pixelSize(), row.pixels);
        EXPECT_EQ(row.label->font().weight(), QFont::Bold);
    }
    // Bold is set on the labels and not on their frame.
    EXPECT_NE(f.Frame1->widget()->font().weight(), QFont::Bold);
}

TEST(InformationWindow, NothingTakesTheFocusAndClicksChangeNothing)
{
    Form2& f = Form2::instance();
    f.show();
    f.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
    // No control takes the focus, even after Tab.
    EXPECT_EQ(f.window()->focusWidget(), nullptr);
    QTest::keyClick(f.window(), Qt::Key_Tab);
    EXPECT_EQ(f.window()->focusWidget(), nullptr);
    QTest::mouseClick(f.Label1->widget(), Qt::LeftButton);
    EXPECT_EQ(f.Label1->caption(), "SEX");
    EXPECT_EQ(f.Label2->caption(), "1");
}

TEST(InformationWindow, ReloadedAfterCloseWithStartingTextsAndTimerOn)
{
    Form2& f = Form2::instance();
    f.show();
    f.Label2->setCaption("4000");
    // Both changes must be undone by the reload.
    f.Timer1->setEnabled(false);
    f.window()->close();
    // As with Form3, checked before any member access, because the reads below load the window
    // again.
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.Label2->caption(), "1");
    EXPECT_EQ(f.Label1->caption(), "SEX");
    EXPECT_TRUE(f.Timer1->enabled());
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
