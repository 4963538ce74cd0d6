/*
 * Tests the number-text conversions. tk::text writes a float or double as text that tk::val reads
 * back to the same value, with whole numbers as plain digits and no exponent. tk::val reads the
 * leading number of any text, giving zero when there is none and failing with Overflow beyond the
 * double range. tk::parseNumber accepts only a number with blanks around it, and a fixture runs
 * both directions under a decimal-comma locale.
 */
#include "convert.h"
#include "failure.h"
#include "helpers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

using tk::ErrorCode;
using tk::Failure;

// Negative zero writes as plain 0, and 2^53 and 1e20 are exact doubles, so their digits are exact
// too.
TEST(TextOfNumber, WholeDoublesAreDigitsAloneAndReadBack)
{
    // clang-format off
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {100.0, "100"},
        {199.0, "199"},
        {10000.0, "10000"},
        {100000.0, "100000"},            // never "1e+05"
        {99000001.0, "99000001"},
        {100000000.0, "100000000"},      // the counter gets there: 1 + 99 * 1010101
        {123000000.0, "123000000"},
        {9007199254740992.0, "9007199254740992"},
        {1e20, "100000000000000000000"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString t = tk::text(c.value);
        EXPECT_EQ(t, QString::fromLatin1(c.text));
        EXPECT_EQ(tk::val(t), c.value);
    }
}

// 16777216 is 2^24, above which floats skip odd whole numbers.
TEST(TextOfNumber, WholeSinglesAreDigitsAlone)
{
    // clang-format off
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {1.0f, "1"},
        {57.0f, "57"},
        {100.0f, "100"},
        {1000000.0f, "1000000"},
        {16777216.0f, "16777216"},
        {100000000.0f, "100000000"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString t = tk::text(c.value);
        EXPECT_EQ(t, QString::fromLatin1(c.text));
        // val gives a double, narrowed to float before comparing.
        EXPECT_EQ(float(tk::val(t)), c.value);
    }
}

TEST(TextOfNumber, TheLargestWholeNumbersAreDigitsToo)
{
    const double dmax = std::numeric_limits<double>::max();
    const QString d = tk::text(dmax);
    // The largest double has 309 digits and is still written out in full.
    EXPECT_EQ(d.size(), 309);
    EXPECT_TRUE(d.startsWith(QStringLiteral("17976931348623157")));
    EXPECT_EQ(tk::val(d), dmax);

    const float fmax = std::numeric_limits<float>::max();
    const QString f = tk::text(fmax);
    // The largest float, about 3.4e38, has 39.
    EXPECT_EQ(f.size(), 39);
    EXPECT_EQ(float(tk::val(f)), fmax);
}

// 0.1 and 1/3 have no exact decimal form, so text must give enough digits for val to land on the
// same value.
TEST(TextOfNumber, FractionsReadBackExactly)
{
    for (double v : {0.5, 0.1, -2.25, 1.0 / 3.0, 1e-7, 123456.789}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(tk::val(tk::text(v)), v);
    }
    for (float v : {0.5f, 0.1f, 1.0f / 3.0f}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(float(tk::val(tk::text(v))), v);
    }
}

// Leading blanks are skipped, then sign, point and exponent are taken as far as they form a
// number, so 1e stops before the e. Words like inf and nan, a lone sign or point, +-5, and values
// too small for a double all give 0.
TEST(LeadingNumber, ReadsTheNumberAtTheStartOrZero)
{
    // clang-format off
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1", 1},
        {"298", 298},
        {"12abc", 12},
        {"  42", 42},
        {"\t7 apples", 7},
        {"-3.5x", -3.5},
        {"+8", 8},
        {".5", 0.5},
        {"5.", 5},
        {"1e3z", 1000},
        {"2.5E-1", 0.25},
        {"1e", 1},
        {"100%", 100},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"SEX", 0},
        {"-", 0},
        {".", 0},
        {"+-5", 0},
        {"inf", 0},
        {"Infinity", 0},
        {"nan", 0},
        {"-inf", 0},
        {"1e-400", 0},                  // too small rounds to zero
        {"0.00001e-320", 0},
        {"123e-99999999999999999999", 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tk::val(QString::fromLatin1(c.text)), c.value);
    }
}

// Any magnitude past the largest double fails, whatever its sign or trailing text; 0.0001e313 is
// 1e309.
TEST(LeadingNumber, TooLargeForADoubleIsOverflow)
{
    for (const char* s : {"1e400", "-1e400", "  2e308xyz", "0.0001e313", "1e99999999999999999999"}) {
        SCOPED_TRACE(s);
        test::expectFailure([&] { tk::val(QString::fromLatin1(s)); }, ErrorCode::Overflow);
    }
}

// On failure v keeps what it held.
TEST(WholeTextAsNumber, AcceptsOnlyANumberWithBlanksAround)
{
    double v = -1;
    EXPECT_TRUE(tk::parseNumber(QStringLiteral(" 12.5 "), v));
    EXPECT_EQ(v, 12.5);
    for (const char* s : {"", "12abc", "abc", "inf", "nan", "1 2"}) {
        SCOPED_TRACE(s);
        v = -1;
        EXPECT_FALSE(tk::parseNumber(QString::fromLatin1(s), v));
        EXPECT_EQ(v, -1);
    }
}

// Numbers read and written the same under a locale whose decimal point is a
// comma and whose thousands are grouped, as the C library's own conversions
// would not: QApplication adopts the user's locale for the whole process.
class UnderADecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fails the test at once if the locale is not installed, since without it the comma cases
        // prove nothing.
        ASSERT_NE(std::setlocale(LC_ALL, "sv_SE.UTF-8"), nullptr) << "sv_SE.UTF-8 is not generated: ./project.sh deps";
        // Confirms the C library now takes a comma as the decimal point.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    // Restores the C locale so later tests do not run under the comma.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// 2,5 stops at the comma and 1 234 at the blank; range checks still apply.
TEST_F(UnderADecimalCommaLocale, ValReadsAPointAndStopsAtAComma)
{
    // clang-format off
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"298", 298},
        {"2.5", 2.5},
        {"2,5", 2},
        {"1 234", 1},
        {"0.1e3", 100},
        {"0.1e-400", 0},
        {"99000001", 99000001},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tk::val(QString::fromLatin1(c.text)), c.value);
    }
    for (const char* s : {"0.1e400", "1.8e308", "100000000000000000000e300"}) {
        SCOPED_TRACE(s);
        test::expectFailure([&] { tk::val(QString::fromLatin1(s)); }, ErrorCode::Overflow);
    }
}

TEST_F(UnderADecimalCommaLocale, TextWritesAPointAndNoGrouping)
{
    EXPECT_EQ(tk::text(2.5), "2.5");
    EXPECT_EQ(tk::text(0.25f), "0.25");
    EXPECT_EQ(tk::text(1234567.0), "1234567");
    EXPECT_EQ(tk::text(99000001.0), "99000001");
    EXPECT_EQ(tk::val(tk::text(123456.789)), 123456.789);
}

}  // namespace
