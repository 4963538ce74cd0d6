/*
 * Tests what happens when a handler fails. dispatch runs one handler at a time, and trap ends its
 * body silently at the first exception. An exception that leaves a handler or the start-up goes
 * once to the failure reporter; after that, dispatch stays busy, so no later handler runs, and
 * tk::exec returns 1. The FailureHandling fixture swaps the reporter for one that records each
 * code and puts the default back afterwards, and TrapForm supplies a form with a label, a progress
 * bar and two timers.
 */
#include "controls.h"
#include "failure.h"
#include "form.h"
#include "helpers.h"
#include "lifetime.h"
#include "member.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tk;

// Timer1 ticks every 1 ms and Timer2 every 40 ms; the report test finds Timer1 by that difference.
constexpr ControlDesc kControls[] = {
    {.name = "Label1", .kind = Kind::Label, .width = 1500, .height = 300, .caption = "start"},
    {.name = "Bar1", .kind = Kind::ProgressBar, .top = 600, .width = 3000, .height = 255},
    {.name = "Timer1", .kind = Kind::Timer, .interval = 1},
    {.name = "Timer2", .kind = Kind::Timer, .interval = 40},
};

constexpr FormDesc kDesc = {
    .caption = "Trap",
    .left = 1500,
    .top = 1500,
    .width = 4500,
    .height = 1500,
    .controls = kControls,
};

class TrapForm : public FormOf<kDesc> {
public:
    TrapForm() = default;
    TrapForm(std::function<void()> onTick1, std::function<void()> onTick2)
    {
        Timer1.onTimer(std::move(onTick1));
        Timer2.onTimer(std::move(onTick2));
    }

    Member<Label> Label1{*this, "Label1"};
    Member<ProgressBar> Bar1{*this, "Bar1"};
    Member<Timer> Timer1{*this, "Timer1"};
    Member<Timer> Timer2{*this, "Timer2"};
};

// Records what reaches the default handling instead of showing a message box.
class FailureHandling : public testing::Test {
protected:
    void SetUp() override
    {
        setFailureReporter([this](const Failure& f) { reported.push_back(f.code()); });
    }
    void TearDown() override { setFailureReporter(nullptr); }

    std::vector<ErrorCode> reported;
};

TEST_F(FailureHandling, TrapEndsTheBodySilentlyAndKeepsWhatWasWritten)
{
    TrapForm form;
    latePut(*form.Bar1, "Value", Variant(100.0f));
    bool reachedEnd = false;
    dispatch([&] {
        trap([&] {
            form.Label1->setCaption(QStringLiteral("before"));
            latePut(*form.Bar1, "Value", Variant(101.0f));  // refused
            form.Label1->setCaption(QStringLiteral("after"));
            reachedEnd = true;
        });
    });
    EXPECT_FALSE(reachedEnd);
    // The caption written before the failure is kept; nothing is undone.
    EXPECT_EQ(form.Label1->caption(), QStringLiteral("before"));
    EXPECT_EQ(lateGet(*form.Bar1, "Value").toSingle(), 100.0f);
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(dispatchBusy());

    // A trapped failure leaves the next handler free to run.
    bool ran = false;
    dispatch([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(FailureHandling, TrapCatchesEveryKindOfFailure)
{
    TrapForm form;
    // A range failure, an unknown property, an unknown control, a control of the wrong kind, a bad
    // conversion and an allocation failure.
    const std::vector<std::function<void()>> failing = {
        [&] { latePut(*form.Bar1, "Value", Variant(-1.0f)); },
        [&] { lateGet(*form.Bar1, "Colour"); },
        [&] { form.control("NoSuchControl"); },
        [&] { form.control<Label>("Bar1").caption(); },  // wrong kind
        [&] { Variant(QStringLiteral("abc")).toSingle(); },
        [] { throw std::bad_alloc(); },
    };
    for (std::size_t i = 0; i < failing.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        bool after = false;
        // trap itself must not throw, and the line after the failing call must not run.
        EXPECT_NO_THROW(trap([&] {
            failing[i]();
            after = true;
        }));
        EXPECT_FALSE(after);
    }
}

// After the report dispatch stays busy: the next two handlers are not run, so the second failure
// is never raised or reported.
TEST_F(FailureHandling, AnUncaughtFailureIsReportedOnceAndNoHandlerRunsAfterIt)
{
    bool after = false;
    dispatch([&] {
        throw Failure(ErrorCode::InvalidPropertyValue);
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(reported, std::vector<ErrorCode>{ErrorCode::InvalidPropertyValue});

    bool ran = false;
    dispatch([&] { ran = true; });
    dispatch([&] { throw Failure(ErrorCode::Overflow); });
    EXPECT_FALSE(ran);
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_TRUE(dispatchBusy());
}

struct Escape {
    const char* name;
    std::function<void()> raise;
    ErrorCode reported;
};

// Names each parameter in gtest output.
void PrintTo(const Escape& e, std::ostream* os) { *os << e.name; }

// Failure keeps its code, bad_alloc becomes OutOfMemory, and any other exception, standard or not,
// becomes InternalError.
const Escape kEscapes[] = {
    {"Failure", [] { throw Failure(ErrorCode::Overflow); }, ErrorCode::Overflow},
    {"OutOfMemory", [] { throw std::bad_alloc(); }, ErrorCode::OutOfMemory},
    {"StandardException", [] { throw std::runtime_error("lost"); }, ErrorCode::InternalError},
    {"AnythingElse", [] { throw 42; }, ErrorCode::InternalError},
};

// Whatever leaves a handler, the user is told once and no handler runs after.
class EscapingException : public FailureHandling, public testing::WithParamInterface<Escape> {};

TEST_P(EscapingException, GoesToTheDefaultHandling)
{
    EXPECT_NO_THROW(dispatch(GetParam().raise));
    EXPECT_EQ(reported, std::vector<ErrorCode>{GetParam().reported});
    bool ran = false;
    dispatch([&] { ran = true; });
    EXPECT_FALSE(ran);
}

// The start-up runs outside any handler, before the event loop: a failure
// in it is told the same way, and no event loop runs after it.
TEST_P(EscapingException, FromTheStartUpIsReportedAndNoEventLoopRuns)
{
    bool loopRan = false;
    QObject context;
    // Runs on the loop's first pass: if the loop ever started, the flag would be set and exec
    // would return 99, not 1.
    QTimer::singleShot(0, &context, [&] {
        loopRan = true;
        QCoreApplication::exit(99);
    });
    EXPECT_EQ(tk::exec(*qApp, GetParam().raise), 1);
    EXPECT_EQ(reported, std::vector<ErrorCode>{GetParam().reported});
    EXPECT_FALSE(loopRan);
}

// Each instance is named after its Escape, such as OutOfMemory.
INSTANTIATE_TEST_SUITE_P(Handlers, EscapingException, testing::ValuesIn(kEscapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailureHandling, NoHandlerIsEnteredWhileOneRuns)
{
    int inner = 0;
    // The inner dispatch is refused while the outer one runs, and busy clears once the outer
    // returns.
    dispatch([&] { dispatch([&] { ++inner; }); });
    EXPECT_EQ(inner, 0);
    EXPECT_FALSE(dispatchBusy());
}

// Timer2's handler throws, and the reporter then runs a nested event loop like a message box's, in
// which Timer1 keeps falling due but its handler is never entered because dispatch is busy. When
// the report returns the loop ends with status 1.
TEST_F(FailureHandling, TheMessageLoopOfTheReportRunsNoHandlerAndTheLoopEndsWithStatusOne)
{
    int handled = 0;  // ticks of Timer1 that entered its handler
    int due = 0;      // ticks of Timer1 that the event loop delivered
    int handledInReport = -1;
    int dueInReport = 0;
    bool busyInReport = false;
    TrapForm form([&] { ++handled; }, [&] { throw Failure(ErrorCode::Overflow); });
    form.show();
    QTimer* timer1 = nullptr;
    // Timer1 is the only timer with an interval under 40 ms.
    for (QTimer* t : form.window()->findChildren<QTimer*>())
        if (t->interval() < 40)
            timer1 = t;
    ASSERT_NE(timer1, nullptr);
    // A second, plain connection counts deliveries apart from the toolkit's handler.
    QObject::connect(timer1, &QTimer::timeout, [&] { ++due; });

    setFailureReporter([&](const Failure& f) {
        reported.push_back(f.code());
        busyInReport = dispatchBusy();
        // What a message box does: an event loop of its own, here until
        // Timer1 has fallen due twice more.
        const int handledAtStart = handled;
        const int dueAtStart = due;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (due >= dueAtStart + 2)
                loop.quit();
        });
        poll.start(1);
        // Limit so the report cannot hang if Timer1 stops falling due.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        dueInReport = due - dueAtStart;
        handledInReport = handled - handledAtStart;
    });
    QObject context;
    QTimer::singleShot(10000, &context, [] { QCoreApplication::exit(99); });  // a hung loop fails

    // No start-up here; the loop runs until the report ends it.
    const int status = tk::exec(*qApp);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(reported, std::vector<ErrorCode>{ErrorCode::Overflow});
    EXPECT_TRUE(busyInReport);
    EXPECT_GE(dueInReport, 2);
    EXPECT_EQ(handledInReport, 0);
}

}  // namespace
