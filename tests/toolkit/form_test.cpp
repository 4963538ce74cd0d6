/*
 * Tests the life of a form. A FormOf subclass with Member fields is created unloaded, loaded by
 * the first member reference or by load, show or hide, and torn down by unload or by the user
 * closing its window; the next reference then reloads the stored starting values. The descriptions
 * set the window's border and fixed size, each control's pixel place within what holds it,
 * stacking with the first stored control on top, and tab order by tab index. Handlers bound in a
 * form's constructor survive reloads and may end their own window, and InstanceSlot gives one
 * lazily created instance per form type.
 */
#include "controls.h"
#include "failure.h"
#include "form.h"
#include "helpers.h"
#include "member.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace tk;

// Two overlapping boxes, a frame holding two controls, a control array and
// two timers; tab indices run against the stored order.
// clang-format off
constexpr ControlDesc kControls[] = {
    {.name = "Note", .kind = Kind::Label, .left = 150, .top = 150, .width = 1500, .height = 300,
     .caption = "start", .tabIndex = 0},
    {.name = "Cover", .kind = Kind::PictureBox, .left = 300, .top = 600, .width = 1500, .height = 1500,
     .tabIndex = 2},
    {.name = "Under", .kind = Kind::PictureBox, .left = 900, .top = 900, .width = 1500, .height = 1500,
     .tabIndex = 1},
    {.name = "Box", .kind = Kind::Frame, .left = 3000, .top = 300, .width = 3000, .height = 1500,
     .tabIndex = 3},
    {.name = "Go", .kind = Kind::CommandButton, .container = "Box", .left = 120, .top = 240, .width = 1200,
     .height = 375, .caption = "Go", .tabIndex = 5},
    {.name = "Bar", .kind = Kind::ProgressBar, .container = "Box", .left = 120, .top = 180, .width = 2700,
     .height = 255, .tabIndex = 4},
    {.name = "Item", .index = 0, .kind = Kind::Label, .left = 3000, .top = 2400, .width = 900, .height = 300,
     .caption = "zero", .tabIndex = 6},
    {.name = "Item", .index = 1, .kind = Kind::Label, .left = 4200, .top = 2400, .width = 900, .height = 300,
     .caption = "one", .tabIndex = 7},
    {.name = "Refresh", .kind = Kind::Timer, .interval = 100},
    {.name = "Scan", .kind = Kind::Timer, .interval = 1, .enabled = false},
};
// clang-format on

// clang-format off
constexpr FormDesc kDesc = {
    .caption = "Test window",
    .left = 1500, .top = 1500, .width = 7500, .height = 3600,
    .border = Border::FixedToolWindow,
    .controls = kControls,
};
// clang-format on

class TestForm : public FormOf<kDesc> {
public:
    // Handlers are bound through the members with '.', which does not load the window: a new
    // TestForm is still unloaded.
    TestForm()
    {
        Refresh.onTimer([this] { ++refreshes; });
        Go.onClick([this] { ++clicks; });
    }

    Member<Label> Note{*this, "Note"};
    Member<PictureBox> Cover{*this, "Cover"};
    Member<PictureBox> Under{*this, "Under"};
    Member<Frame> Box{*this, "Box"};
    Member<CommandButton> Go{*this, "Go"};
    Member<ProgressBar> Bar{*this, "Bar"};
    // One member for both Item elements, each reached as Item(i).
    MemberArray<Label> Item{*this, "Item"};
    Member<Timer> Refresh{*this, "Refresh"};
    Member<Timer> Scan{*this, "Scan"};

    int refreshes = 0;
    int clicks = 0;
};

// The widget children of a parent, bottom of the stack first.
std::vector<QWidget*> stackOf(QWidget* parent)
{
    std::vector<QWidget*> out;
    // Timers and other non-widget children are left out, as are top-level windows parented here.
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            out.push_back(w);
    return out;
}

// Runs pending deleteLater deletions now, so what a closed form scheduled for deletion is gone
// before the checks.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(FormLoading, CreatingAnInstanceLoadsNothing)
{
    TestForm form;
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.window(), nullptr);
    EXPECT_FALSE(form.isVisible());
    // Construction alone registers the instance in Form::instances.
    EXPECT_NE(std::find(Form::instances().begin(), Form::instances().end(), &form), Form::instances().end());
}

TEST(FormLoading, AMemberReferenceLoadsTheWindowHiddenWithItsStartingValues)
{
    TestForm form;
    EXPECT_EQ(form.Note->caption(), QStringLiteral("start"));
    ASSERT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.window()->isHidden());
    EXPECT_EQ(form.window()->windowTitle(), QStringLiteral("Test window"));
    // 1500 / 15 = 100 for left and top, 7500 / 15 = 500 wide and 3600 / 15 = 240 high.
    EXPECT_EQ(form.window()->geometry(), QRect(100, 100, 500, 240));

    // Cover's height comes back in twips, as stored.
    EXPECT_EQ(form.Cover->height(), 1500.0f);
    EXPECT_EQ(lateGet(*form.Bar, "Value").toSingle(), 0.0f);
    EXPECT_EQ(form.Box->caption(), QString());
    EXPECT_EQ(form.Item(0)->caption(), QStringLiteral("zero"));
    EXPECT_EQ(form.Item(1)->caption(), QStringLiteral("one"));
    EXPECT_TRUE(form.Refresh->enabled());
    EXPECT_FALSE(form.Scan->enabled());
    EXPECT_FALSE(form.isVisible());  // none of that showed it
}

TEST(FormLoading, OnlyShowMakesTheWindowVisible)
{
    TestForm form;
    form.show();  // loads first
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Note->caption(), QStringLiteral("start"));

    form.Note->setCaption(QStringLiteral("kept"));
    EXPECT_TRUE(form.isVisible());  // a reference that neither shows nor hides
    form.hide();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
    // hide left the form loaded, so this show finds the changed caption rather than reloading.
    form.show();
    EXPECT_EQ(form.Note->caption(), QStringLiteral("kept"));

    TestForm other;
    other.hide();  // hiding an unloaded window loads it, hidden
    EXPECT_TRUE(other.isLoaded());
    EXPECT_FALSE(other.isVisible());
}

// 4500 by 1500 twips is held at 300 by 100 pixels by equal minimum and maximum sizes; minimize and
// maximize hints appear only when asked for, and the close button always does.
TEST(FormBorders, FixedSizeWithOnlyTheBoxesAskedFor)
{
    // clang-format off
    const struct {
        const char* name;
        Border border;
        bool minButton, maxButton;
        bool tool;
    } cases[] = {
        {"fixed single", Border::FixedSingle, false, false, false},
        {"fixed single with both boxes", Border::FixedSingle, true, true, false},
        {"fixed tool window", Border::FixedToolWindow, false, false, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FormDesc desc = {.caption = "Bordered",
                               .left = 1500,
                               .top = 1500,
                               .width = 4500,
                               .height = 1500,
                               .border = c.border,
                               .minButton = c.minButton,
                               .maxButton = c.maxButton};
        Form form(desc);
        form.load();
        QWidget* w = form.window();
        EXPECT_EQ(w->minimumSize(), QSize(300, 100));
        EXPECT_EQ(w->maximumSize(), QSize(300, 100));
        const Qt::WindowFlags flags = w->windowFlags();
        // Qt::Tool shares bits with other window types, so the type is compared under the mask
        // rather than tested as a flag.
        EXPECT_EQ((flags & Qt::WindowType_Mask) == Qt::Tool, c.tool);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minButton);
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maxButton);
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    }
}

const QImage& bluePicture()
{
    static const QImage picture = [] {
        QImage image(120, 50, QImage::Format_RGB32);
        image.fill(QColor(0, 0, 255));
        return image;
    }();
    return picture;
}

TEST(FormLoading, TheClientAreaShowsItsPictureFromTheCornerOnItsBackColour)
{
    const FormDesc desc = {.caption = "Backdrop",
                           .left = 1500,
                           .top = 1500,
                           .width = 3000,
                           .height = 1500,
                           .backColor = 0x00FF80FF,
                           .picture = &bluePicture};
    Form form(desc);
    form.load();
    const QImage shown = form.window()->grab().toImage();
    // 3000 by 1500 twips is 200 by 100 pixels; the 120 by 50 picture sits unscaled at the corner
    // and the rest shows the back colour.
    ASSERT_EQ(shown.size(), QSize(200, 100));
    const QColor blue(0, 0, 255), pink(0xFF, 0x80, 0xFF);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(QColor(shown.pixel(x, y)), x < 120 && y < 50 ? blue : pink) << x << "," << y;
}

TEST(FormLoading, ControlsArePlacedInPixelsFromTheCornerOfWhatHoldsThem)
{
    TestForm form;
    form.load();
    QWidget* window = form.window();
    QWidget* box = form.Box->widget();
    // clang-format off
    const struct {
        QWidget* widget;
        QWidget* parent;
        QRect rect;
    } cases[] = {
        {form.Note->widget(), window, QRect(10, 10, 100, 20)},
        {form.Cover->widget(), window, QRect(20, 40, 100, 100)},
        {form.Under->widget(), window, QRect(60, 60, 100, 100)},
        {box, window, QRect(200, 20, 200, 100)},
        {form.Go->widget(), box, QRect(8, 16, 80, 25)},
        {form.Bar->widget(), box, QRect(8, 12, 180, 17)},
        {form.Item(0)->widget(), window, QRect(200, 160, 60, 20)},
        {form.Item(1)->widget(), window, QRect(280, 160, 60, 20)},
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_EQ(cases[i].widget->parentWidget(), cases[i].parent);
        EXPECT_EQ(cases[i].widget->geometry(), cases[i].rect);
    }
    // Go's 120, 240 twips are (8, 16) inside Box, and Box at (200, 20) puts its corner at (208,
    // 36) in the window.
    EXPECT_EQ(form.Go->widget()->mapTo(window, QPoint(0, 0)), QPoint(208, 36));
}

TEST(FormLoading, TheFirstStoredControlIsOnTop)
{
    TestForm form;
    form.show();
    QWidget* window = form.window();
    // Qt lists children from the bottom of the stack up.
    const std::vector<QWidget*> windowStack = {form.Item(1)->widget(), form.Item(0)->widget(), form.Box->widget(),
                                               form.Under->widget(),   form.Cover->widget(),   form.Note->widget()};
    // Stored order Note, Cover, Under, Box, Item 0, Item 1, read bottom first, comes out reversed:
    // the first stored is highest.
    EXPECT_EQ(stackOf(window), windowStack);
    const std::vector<QWidget*> boxStack = {form.Bar->widget(), form.Go->widget()};
    // Inside Box the same rule holds: Go, stored before Bar, is above it.
    EXPECT_EQ(stackOf(form.Box->widget()), boxStack);

    // Where the two boxes overlap, the one stored first is the one seen.
    EXPECT_EQ(window->childAt(80, 80), form.Cover->widget());
    // Cover spans x 20 to 119 and y 40 to 139, so (150, 150) lies in Under alone.
    EXPECT_EQ(window->childAt(150, 150), form.Under->widget());
    // Go and Bar overlap at the top of the bar.
    EXPECT_EQ(window->childAt(220, 40), form.Go->widget());
}

TEST(FormFocus, StartsOnTheLowestTabIndexThatCanTakeItAndTabFollowsTheIndices)
{
    TestForm form;
    form.load();
    // Note has the lowest index but a label takes no focus.
    EXPECT_EQ(form.window()->focusWidget(), form.Under->widget());

    form.show();
    form.window()->activateWindow();
    // Key clicks and QApplication::focusWidget need the window to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    EXPECT_EQ(QApplication::focusWidget(), form.Under->widget());

    // Tab from Under (1) goes to Cover (2), passes over Box (3) and Bar (4) to Go (5), passes over
    // the Item labels (6, 7) and wraps to Under; Backtab from Under comes back to Go.
    const std::vector<QWidget*> tabOrder = {form.Cover->widget(), form.Go->widget(), form.Under->widget()};
    for (QWidget* expected : tabOrder) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form.Go->widget());
}

// A window whose description cannot be built: the colour of its last
// control names no system colour.
// clang-format off
constexpr ControlDesc kBrokenControls[] = {
    {.name = "Timer1", .kind = Kind::Timer, .interval = 100},
    {.name = "Label1", .kind = Kind::Label, .width = 1500, .height = 300, .caption = "start"},
    {.name = "Shape1", .kind = Kind::Shape, .width = 1500, .height = 300, .backColor = 0x800000FF,
     .backStyle = BackStyle::Opaque},
};
// clang-format on

constexpr FormDesc kBroken = {
    .caption = "Broken",
    .left = 1500,
    .top = 1500,
    .width = 4500,
    .height = 1500,
    .controls = kBrokenControls,
};

// Label1 is stored before the failing Shape1, so each load fails partway with
// InvalidPropertyValue; three attempts fail alike and leave the form unloaded, and once deferred
// deletions run no extra top-level window remains.
TEST(FormLoading, ALoadThatFailsLeavesTheWindowUnloadedAndNothingBehind)
{
    Form form(kBroken);
    // Counted before the attempts to show that none leaves a window behind.
    const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        // Reaching Label1 loads the form, which raises the Shape's colour failure.
        test::expectFailure([&] { form.control<Label>("Label1").caption(); }, ErrorCode::InvalidPropertyValue);
        EXPECT_FALSE(form.isLoaded());
        EXPECT_EQ(form.window(), nullptr);
    }
    flushDeletes();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
}

TEST(FormMembers, AControlArrayElementIsReachedByItsIndex)
{
    TestForm form;
    form.Item(1)->setCaption(QStringLiteral("changed"));
    EXPECT_EQ(form.Item(0)->caption(), QStringLiteral("zero"));
    EXPECT_EQ(form.Item(1)->caption(), QStringLiteral("changed"));
    // Only indices 0 and 1 are stored.
    EXPECT_THROW(form.Item(2)->caption(), Failure);
    // Item is an array, so asking for it without an index fails.
    EXPECT_THROW(form.control<Label>("Item").caption(), Failure);
    EXPECT_THROW(form.control<Label>("Go").caption(), Failure);  // not a label
}

TEST(FormHandlers, BoundHandlersRunOnTheirEvents)
{
    TestForm form;
    form.show();
    // A programmatic click emits the same signal as a press, so it reaches the bound handler.
    static_cast<QPushButton*>(form.Go->widget())->click();
    EXPECT_EQ(form.clicks, 1);
    // tick runs the bound handler at once, without waiting for the 100 ms interval.
    form.Refresh->tick();
    EXPECT_EQ(form.refreshes, 1);
    form.Scan->setEnabled(true);
    form.Scan->tick();  // bound to nothing
    EXPECT_EQ(form.refreshes, 1);
}

enum class Close { Unload, UserClose };

void PrintTo(Close c, std::ostream* os) { *os << (c == Close::Unload ? "unload()" : "the user's close"); }

// A window whose scan timer and button both end the window from inside
// their handler, then go on with what the handler holds.
class SelfEndingForm : public FormOf<kDesc> {
public:
    SelfEndingForm(Close how, int& carriedOn)
    {
        // Used for both events: it ends the window one of two ways, then uses its captured
        // reference, which must still be valid once the window is gone.
        const auto end = [this, how, &carriedOn] {
            if (how == Close::Unload)
                unload();
            else
                window()->close();
            ++carriedOn;  // through the handler's own captures
        };
        Scan.onTimer(end);
        Go.onClick(end);
    }

    Member<Timer> Scan{*this, "Scan"};
    Member<CommandButton> Go{*this, "Go"};
};

TEST(FormHandlers, AHandlerMayEndItsOwnWindowAndRunOn)
{
    const struct {
        Event event;
        Close how;
    } cases[] = {
        {Event::Timer, Close::Unload},
        {Event::Timer, Close::UserClose},
        {Event::Click, Close::Unload},
        {Event::Click, Close::UserClose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.event == Event::Timer ? "timer, " : "click, ")
                                        << testing::PrintToString(c.how));
        int carriedOn = 0;
        SelfEndingForm form(c.how, carriedOn);
        form.show();
        // Through the event loop, as the platform delivers a tick or a press.
        QEventLoop loop;
        // A tick comes from enabling Scan; a click is queued so it happens inside the event loop,
        // as a press would.
        if (c.event == Event::Timer)
            form.Scan->setEnabled(true);
        else
            QTimer::singleShot(0, form.Go->button(), &QPushButton::click);
        QTimer poll;
        // Quits as soon as the handler has finished; the 5 s single shot ends the loop if it never
        // does.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (carriedOn > 0)
                loop.quit();
        });
        poll.start(1);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();

        // The handler ran exactly once and got past ending its window, and dispatch is free again.
        EXPECT_EQ(carriedOn, 1);
        EXPECT_FALSE(form.isLoaded());
        EXPECT_FALSE(dispatchBusy());
        flushDeletes();
        // With the old window deleted, pending events run so any timer that survived it would tick
        // again.
        QCoreApplication::processEvents();
        EXPECT_EQ(carriedOn, 1) << "the ended window's timer ticked on";
    }
}

class FormUnload : public testing::TestWithParam<Close> {
protected:
    static void close(TestForm& form)
    {
        // Ends the form the parameter's way: unload() or closing the window as a user would.
        if (GetParam() == Close::Unload)
            form.unload();
        else
            form.window()->close();
    }
};

// Every kind of stored value is changed before the close, so the reload can show each back at its
// starting value.
TEST_P(FormUnload, DiscardsValuesAndTimersAndTheNextReferenceReloadsStartingValues)
{
    TestForm form;
    form.show();
    form.Note->setCaption(QStringLiteral("changed"));
    form.Cover->setHeight(320);
    latePut(*form.Bar, "Value", Variant(50.0f));
    form.Box->setCaption(QStringLiteral("50%"));
    form.Item(0)->setCaption(QStringLiteral("changed"));
    form.Refresh->setEnabled(false);
    form.Scan->setEnabled(true);

    // QPointer turns null when its object is deleted, which is how the deletions are seen below.
    QPointer<QWidget> oldWindow = form.window();
    std::vector<QPointer<QTimer>> oldTimers;
    for (QTimer* t : oldWindow->findChildren<QTimer*>())
        oldTimers.emplace_back(t);
    // Refresh and Scan are the only QTimers under the window.
    ASSERT_EQ(oldTimers.size(), 2u);

    close(form);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.window(), nullptr);
    // Straight after the close a timer may still exist, but it must be stopped.
    for (const auto& t : oldTimers)
        EXPECT_TRUE(t.isNull() || !t->isActive()) << "a timer runs on after the unload";
    flushDeletes();
    // The window and its timers go only when deferred deletions run.
    EXPECT_TRUE(oldWindow.isNull());
    for (const auto& t : oldTimers)
        EXPECT_TRUE(t.isNull()) << "a timer outlived its window";

    // The next reference loads afresh, hidden.
    EXPECT_EQ(form.Note->caption(), QStringLiteral("start"));
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Cover->height(), 1500.0f);
    EXPECT_EQ(lateGet(*form.Bar, "Value").toSingle(), 0.0f);
    EXPECT_EQ(form.Box->caption(), QString());
    EXPECT_EQ(form.Item(0)->caption(), QStringLiteral("zero"));
    EXPECT_TRUE(form.Refresh->enabled());
    EXPECT_FALSE(form.Scan->enabled());

    // The program's handlers are bound again.
    form.Refresh->tick();
    EXPECT_EQ(form.refreshes, 1);
    static_cast<QPushButton*>(form.Go->widget())->click();
    EXPECT_EQ(form.clicks, 1);
}

TEST_P(FormUnload, AShowAfterwardsReloadsVisible)
{
    TestForm form;
    form.show();
    form.Note->setCaption(QStringLiteral("changed"));
    close(form);
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Note->caption(), QStringLiteral("start"));
}

// Two instances of one form class keep separate windows and values, so closing one leaves the
// other visible and unchanged.
TEST_P(FormUnload, TouchesNoOtherWindow)
{
    TestForm closed;
    TestForm other;
    closed.show();
    other.show();
    other.Note->setCaption(QStringLiteral("kept"));
    close(closed);
    EXPECT_FALSE(closed.isLoaded());
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(other.Note->caption(), QStringLiteral("kept"));
}

INSTANTIATE_TEST_SUITE_P(ByUnloadAndByUserClose, FormUnload, testing::Values(Close::Unload, Close::UserClose),
                         [](const testing::TestParamInfo<Close>& info) {
                             return info.param == Close::Unload ? "Unload" : "UserClose";
                         });

class CountedForm : public TestForm {
public:
    CountedForm() { ++made; }
    // Counts constructions of every CountedForm in the process.
    static inline int made = 0;
};

TEST(FormInstanceSlot, CreatesTheInstanceOnceAtTheFirstReference)
{
    using Slot = InstanceSlot<CountedForm>;
    // The slot starts empty, as nothing has called get yet.
    EXPECT_TRUE(Slot::isEmpty());
    EXPECT_EQ(CountedForm::made, 0);

    CountedForm& first = Slot::get();
    EXPECT_FALSE(Slot::isEmpty());
    EXPECT_FALSE(first.isLoaded());  // creating loads nothing
    first.show();
    first.unload();

    // Unloading neither emptied the slot nor made a new instance: get returns the first one each
    // time, and the constructor ran once.
    EXPECT_EQ(&Slot::get(), &first);
    EXPECT_EQ(&Slot::get(), &first);
    EXPECT_EQ(CountedForm::made, 1);
    EXPECT_FALSE(Slot::isEmpty());
}

}  // namespace
