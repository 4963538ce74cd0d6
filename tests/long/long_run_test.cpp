// Long runs: a million refresh ticks, and a hundred thousand presses of
// "SCAN" after a finished scan, every read-back checked. Nothing may drift,
// leak or stop over that many handlers.
//
// Those are the default counts. A slow build (a sanitizer pass) may
// lower them with QUILL_LONG_REFRESH_TICKS and QUILL_LONG_PRESSES; the final
// figures are then checked against the lower counts.

#include "controls.h"
#include "failure.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "helpers.h"
#include "random.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using test::runPostedEvents;

constexpr std::int64_t kRefreshTicks = 1'000'000;
constexpr std::int64_t kPresses = 100'000;
// Ticks allowed after each press: one grows the strip and stops the run;
// once the strip is at the cap every tick fails and the timer stays on.
constexpr int kTicksPerPress = 3;

constexpr float kStopTwips = 8260;
constexpr int kMaxPixels = 32767;  // the toolkit's tallest size

std::int64_t count(const char* name, std::int64_t fallback)
{
    const char* v = std::getenv(name);
    if (!v || !*v)
        return fallback;
    char* end = nullptr;
    const long long n = std::strtoll(v, &end, 0);
    if (end == v || n < 1) {
        ADD_FAILURE() << name << "=" << v << " is not a positive count";
        return fallback;
    }
    return n;
}

// The program as the start-up leaves it, with a failure that reaches the
// default handling recorded instead of shown.
struct LongRun : ::testing::Test {
    Form1 form1;
    std::vector<std::string> unhandled;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    LongRun()
    {
        tk::setFailureReporter([this](const tk::Failure& f) { unhandled.push_back(f.what()); });
        form1.show();
    }
    ~LongRun() override { tk::setFailureReporter(nullptr); }

    void pressScan() { form1.Command1->button()->click(); }
    float strip() { return form1.porr->height(); }
    float bar() { return tk::lateGet(*Form3::instance().ProgressBar1, "Value").toSingle(); }
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); }
};

TEST_F(LongRun, AMillionRefreshTicksCountExactly)
{
    const std::int64_t ticks = count("QUILL_LONG_REFRESH_TICKS", kRefreshTicks);
    pressScan();  // creates, loads and shows Form2, its refresh timer on
    Form2& f2 = Form2::instance();
    ASSERT_TRUE(f2.Timer1->enabled());

    QStringList shown{QStringLiteral("SEX")};
    for (const auto a : Form2::kAddresses)
        shown << QString::fromLatin1(a.data(), qsizetype(a.size()));

    // The standard generator, reseeded from the clock at every tick.
    tk::setRandomGenerator(nullptr);
    std::int64_t want = 1;
    for (std::int64_t i = 1; i <= ticks; ++i) {
        ASSERT_TRUE(f2.Timer1->tick()) << "the refresh timer went off at tick " << i;
        want += 99;
        const QString counter = f2.Label2->caption();
        if (counter != QString::number(want)) [[unlikely]]
            FAIL() << "after refresh tick " << i << " Label2 reads \"" << counter.toStdString() << "\", not " << want;
        if (i % 4096 == 0) {
            ASSERT_TRUE(shown.contains(f2.Label1->caption())) << f2.Label1->caption().toStdString();
            runPostedEvents();
        }
    }
    const double took = seconds();

    EXPECT_EQ(f2.Label2->caption().toStdString(), std::to_string(1 + 99 * ticks));
    if (ticks == kRefreshTicks) {
        EXPECT_EQ(f2.Label2->caption(), QStringLiteral("99000001"));
    }
    // The refresh reaches Label1 and Label2 alone: the scan has not moved.
    EXPECT_FLOAT_EQ(strip(), 240);
    EXPECT_TRUE(form1.Timer1->enabled());
    EXPECT_TRUE(f2.isVisible());
    EXPECT_FLOAT_EQ(bar(), 0);
    EXPECT_EQ(Form3::instance().Frame1->caption(), "");
    EXPECT_TRUE(unhandled.empty()) << unhandled.front();
    std::printf("%lld refresh ticks in %.2f s (%.2f us a tick); Label2 reads %s\n", static_cast<long long>(ticks), took,
                took * 1e6 / double(ticks), f2.Label2->caption().toStdString().c_str());
}

TEST_F(LongRun, AHundredThousandPressesAfterAFinishedScan)
{
    const std::int64_t presses = count("QUILL_LONG_PRESSES", kPresses);
    pressScan();
    int ticks = 0;
    while (form1.Timer1->tick())
        ASSERT_LT(++ticks, 1000) << "the first run does not stop";
    ASSERT_EQ(ticks, 107);
    ASSERT_FLOAT_EQ(strip(), 8265);
    Form2& f2 = Form2::instance();
    Form3& f3 = Form3::instance();
    const QString address = f2.Label1->caption();
    const QString counter = f2.Label2->caption();

    // The toolkit refuses a height past its cap, and the scan step's trap
    // takes that failure; here is the failure itself, once.
    {
        const float before = strip();
        EXPECT_THROW(form1.porr->setHeight(float((kMaxPixels + 1) * 15)), tk::Failure);
        EXPECT_FLOAT_EQ(strip(), before);
    }

    int pixels = 551;
    std::int64_t grew = 0, refusedTicks = 0;
    for (std::int64_t p = 1; p <= presses; ++p) {
        pressScan();
        ASSERT_TRUE(form1.Timer1->enabled()) << "press " << p;
        ASSERT_TRUE(f3.isVisible()) << "press " << p;
        ASSERT_TRUE(f2.isVisible()) << "press " << p;

        for (int t = 0; t < kTicksPerPress && form1.Timer1->enabled(); ++t) {
            ASSERT_TRUE(form1.Timer1->tick());
            // Grows by 5 pixels, or the write is refused at the cap and the
            // trap ends the step before the stop test.
            const bool grows = pixels + 5 <= kMaxPixels;
            if (grows) {
                pixels += 5;
                ++grew;
            } else {
                ++refusedTicks;
            }
            const float h = strip();
            if (h != float(pixels * 15)) [[unlikely]]
                FAIL() << "press " << p << ", tick " << t + 1 << ": strip reads " << h << " twips, not " << pixels * 15;
            ASSERT_EQ(form1.porr->widget()->height(), pixels);
            if (grows) {
                ASSERT_GT(h, kStopTwips);
                ASSERT_FALSE(form1.Timer1->enabled()) << "press " << p << ": no stop";
                ASSERT_FALSE(f3.isVisible()) << "press " << p;
            } else {
                ASSERT_TRUE(form1.Timer1->enabled()) << "press " << p << ": a refused grow still stopped";
                ASSERT_TRUE(f3.isVisible()) << "press " << p;
            }
            // The bar stays full: its write of 101 is refused every time.
            ASSERT_FLOAT_EQ(bar(), 100);
            ASSERT_EQ(f3.Frame1->caption(), "100%");
            ASSERT_FALSE(f2.Timer1->enabled());
        }
        ASSERT_TRUE(unhandled.empty()) << "press " << p << ": " << unhandled.front();
        if (p % 1024 == 0)
            runPostedEvents();
    }
    const double took = seconds();

    EXPECT_EQ(f2.Label1->caption(), address);
    EXPECT_EQ(f2.Label2->caption(), counter);
    const std::int64_t canGrow = (kMaxPixels - 551) / 5;  // 6443 presses
    EXPECT_EQ(grew, std::min(presses, canGrow));
    if (presses > canGrow) {
        EXPECT_EQ(pixels, 551 + 5 * canGrow);  // 32766 pixels, 491490 twips
        EXPECT_EQ(refusedTicks, (presses - canGrow) * kTicksPerPress);
    }
    std::printf("%lld presses in %.2f s: the strip grew at %lld of them to %d px (%d twips), "
                "%lld ticks refused at the cap\n",
                static_cast<long long>(presses), took, static_cast<long long>(grew), pixels, pixels * 15,
                static_cast<long long>(refusedTicks));
}

}  // namespace
