/*
 * Tests Form2's refresh tick with a scripted generator that ScriptedRandom installs through
 * tk::setRandomGenerator. Each tick reseeds and draws one number, which becomes a roll from 1 to
 * 6. Rolls 1 to 5 put that entry of Form2::kAddresses into Label1, roll 6 leaves Label1 as it was,
 * and every tick adds 99 to the Label2 counter. A chi-square check then runs the real generator,
 * once reseeded from the clock and once from a frozen clock.
 */
#include "helpers.h"
#include "random.h"
#include "support.h"

#include <array>
#include <cmath>
#include <deque>

namespace {

using test::largestSingleBelow;

// Gives the draws a test asks for, and counts the reseeds.
class ScriptedRandom : public tk::Random {
public:
    // Consumed from the front, one per tick, so a test loads exactly as many draws as it ticks.
    std::deque<float> draws;
    int reseeds = 0;
    void reseedFromClock() override { ++reseeds; }
    float next() override
    {
        const float u = draws.front();
        draws.pop_front();
        return u;
    }
};

struct Refresh : ::testing::Test {
    Form2& form2 = Form2::instance();
    // Passes nullptr so that no test leaves its local generator installed once it is destroyed.
    ~Refresh() override { tk::setRandomGenerator(nullptr); }
    // Returns false when the timer is off, and in that case the captions stay as they were.
    bool tick() { return form2.Timer1->tick(); }
    // Rolls are 1-based, so roll k reads kAddresses[k - 1].
    QString address(int roll) { return QString::fromLatin1(Form2::kAddresses[std::size_t(roll - 1)].data()); }
};

TEST_F(Refresh, RollPicksTheAddressAtTheEdgesOfEachRange)
{
    // The rows pin the boundaries: just under 1/3 and 2/3 the roll is already 2 and 4, while just
    // under 1/6 and 5/6 it is still 1 and 5. The last row takes the smallest float above 1/6,
    // which rolls 2.
    const struct {
        float u;
        int roll;
    } rows[] = {
        {0.0f, 1},
        {0.5f, 4},
        {std::nextafter(1.0f, 0.0f), 6},
        {largestSingleBelow(1, 6), 1},
        {largestSingleBelow(1, 3), 2},
        {largestSingleBelow(2, 3), 4},
        {largestSingleBelow(5, 6), 5},
        {float(1.0 / 6) > 1.0 / 6 ? float(1.0 / 6) : std::nextafter(float(1.0 / 6), 1.0f), 2},
    };
    ScriptedRandom script;
    tk::setRandomGenerator(&script);
    for (const auto& row : rows) {
        // Resetting Label1 each row tells roll 6, which keeps the caption, apart from a repeat of
        // the previous address.
        form2.Label1->setCaption("SEX");
        script.draws = {row.u};
        ASSERT_TRUE(tick());
        const QString expected = row.roll == 6 ? QStringLiteral("SEX") : address(row.roll);
        EXPECT_EQ(form2.Label1->caption(), expected) << "u = " << row.u;
    }
    EXPECT_EQ(script.reseeds, int(std::size(rows)));  // once a tick, before the draw
}

TEST_F(Refresh, CounterRisesBy99EachTick)
{
    ScriptedRandom script;
    tk::setRandomGenerator(&script);
    const char* expected[] = {"100", "199", "298", "397"};
    for (const char* text : expected) {
        // 0.99 rolls 6, so only the counter moves: 1, then 100, 199 and so on.
        script.draws = {0.99f};
        tick();
        EXPECT_EQ(form2.Label2->caption(), text);
    }
}

TEST_F(Refresh, FirstRollOfSixKeepsTheStartingWord)
{
    ScriptedRandom script;
    tk::setRandomGenerator(&script);
    // 0.9 and 0.95 roll 6 and 0.1 rolls 1; the counter goes 100, 199, 298.
    script.draws = {0.9f, 0.95f, 0.1f};
    tick();
    EXPECT_EQ(form2.Label1->caption(), "SEX");
    EXPECT_EQ(form2.Label2->caption(), "100");
    tick();
    EXPECT_EQ(form2.Label1->caption(), "SEX");
    tick();
    EXPECT_EQ(form2.Label1->caption(), address(1));
    EXPECT_EQ(form2.Label2->caption(), "298");
}

TEST_F(Refresh, CounterReadsExactlyAfterAMillionTicksWorthOfDigits)
{
    // 99000001 lies above 2^24 and is odd, so a float could not hold it; the text must come out
    // exact.
    form2.Label2->setCaption("98999902");
    tick();
    EXPECT_EQ(form2.Label2->caption(), "99000001");
}

// Each roll comes up about one time in six. Pearson's chi-square over 6000
// ticks, 5 degrees of freedom; 35.89 is exceeded by chance with probability
// 1e-6, so a fair generator fails this about once in a million runs.
void expectFairRolls(Refresh& t)
{
    std::array<int, 6> counts{};
    const int ticks = 6000;
    for (int i = 0; i < ticks; ++i) {
        t.form2.Label1->setCaption("SEX");
        t.tick();
        const QString shown = t.form2.Label1->caption();
        // A caption matching none of the five addresses counts as roll 6.
        int roll = 6;
        for (int k = 1; k <= 5; ++k)
            if (shown == t.address(k))
                roll = k;
        ++counts[std::size_t(roll - 1)];
    }
    // That is 1000 ticks per roll.
    const double expected = ticks / 6.0;
    double chi2 = 0;
    for (int c : counts)
        chi2 += (c - expected) * (c - expected) / expected;
    EXPECT_LT(chi2, 35.89) << counts[0] << ' ' << counts[1] << ' ' << counts[2] << ' ' << counts[3] << ' ' << counts[4]
                           << ' ' << counts[5];
}

TEST_F(Refresh, RollsAreFairWithTheClockReseed) { expectFairRolls(*this); }

TEST_F(Refresh, RollsAreFairWhenTheClockDoesNotMoveBetweenReseeds)
{
    // Every reseed gets the same seed. If that restarted the sequence, all 6000 ticks would roll
    // alike and chi-square would reach 30000.
    tk::Random frozen([] { return std::uint64_t(1234567); });
    tk::setRandomGenerator(&frozen);
    expectFairRolls(*this);
}

// Form2's ticks here are manual, so the counter goes 100, 199, 298 and then stops moving.
TEST_F(Refresh, StopsChangingOnceTheScanSwitchesTheTimerOff)
{
    Form1 form1;
    form1.show();
    form1.Command1->button()->click();
    for (int i = 0; i < 3; ++i)
        tick();
    // Runs the scan until it switches itself off, which also switches Form2's timer off.
    while (form1.Timer1->tick()) {
    }
    const QString address = form2.Label1->caption();
    EXPECT_FALSE(tick());
    EXPECT_EQ(form2.Label1->caption(), address);
    EXPECT_EQ(form2.Label2->caption(), "298");
}

}  // namespace
