/*
 * Tests the tagged value Variant: the type tag each constructor gives, the equality rules between
 * numbers of different widths, empty values and texts, and conversion to single precision with the
 * error codes it raises. The integer and text helpers build 16-bit Integer and UTF-8 Text values,
 * so each table row reads as plain literals.
 */
#include "failure.h"
#include "helpers.h"
#include "variant.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using tk::ErrorCode;
using tk::Failure;
using tk::Variant;

// Narrowing to int16_t makes the value tagged Integer rather than some wider type; callers pass
// values within -32768..32767.
Variant integer(int v) { return Variant(std::int16_t(v)); }
Variant text(const char* s) { return Variant(QString::fromUtf8(s)); }

TEST(TaggedValue, CarriesItsType)
{
    EXPECT_EQ(Variant().type(), Variant::Type::Empty);
    EXPECT_EQ(integer(5).type(), Variant::Type::Integer);
    EXPECT_EQ(Variant(5.0f).type(), Variant::Type::Single);
    EXPECT_EQ(Variant(5.0).type(), Variant::Type::Double);
    EXPECT_EQ(text("5").type(), Variant::Type::Text);
}

TEST(TaggedValue, EqualityTable)
{
    // clang-format off
    const struct {
        // One row of the equality table: two values and whether they should compare equal.
        Variant a, b;
        bool equal;
    } cases[] = {
        {Variant(5.0f), integer(5), true},           // a single against a 16-bit integer
        {Variant(100.0f), integer(100), true},
        {Variant(-0.0f), integer(0), true},
        {Variant(5.5f), integer(5), false},
        {Variant(6.0f), integer(5), false},
        {Variant(32767.0f), integer(32767), true},
        {Variant(-32768.0f), integer(-32768), true},
        {Variant(2.0), integer(2), true},
        {Variant(0.5f), Variant(0.5), true},
        {Variant(0.1f), Variant(0.1), false},         // compared at double precision
        {Variant(), integer(0), true},                // empty counts as 0
        {Variant(), Variant(0.0f), true},
        {Variant(), integer(1), false},
        {Variant(), Variant(), true},
        {Variant(), text(""), true},                  // and as "" against a text
        {Variant(), text("0"), false},
        {text("5"), integer(5), false},               // a number never equals a text
        {text("5"), Variant(5.0f), false},
        {text("abc"), text("abc"), true},
        {text("abc"), text("ABC"), false},
        {text("Förklaring"), text("Förklaring"), true},
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        const auto& c = cases[i];
        // Every row is checked in both orders and through !=, so equality must be symmetric and !=
        // its exact negation.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(TaggedValue, ConvertsToSingle)
{
    EXPECT_EQ(Variant().toSingle(), 0.0f);
    EXPECT_EQ(integer(-32768).toSingle(), -32768.0f);
    EXPECT_EQ(Variant(2.5).toSingle(), 2.5f);
    // Spaces around the number are accepted when a text is converted.
    EXPECT_EQ(text(" 42 ").toSingle(), 42.0f);
    // 3.4e38 still lies within float's range of about 3.40282e38, whereas the 1e39 rows below
    // overflow.
    EXPECT_EQ(Variant(3.4e38).toSingle(), 3.4e38f);
}

TEST(TaggedValue, ConversionFailures)
{
    // clang-format off
    const struct {
        Variant value;
        // Out-of-range numbers, given as doubles or as text, fail with Overflow. Text that does
        // not parse as a whole number fails with TypeMismatch, including the empty text, unlike
        // Empty, which converts to 0.
        ErrorCode code;
    } cases[] = {
        {Variant(1e39), ErrorCode::Overflow},
        {Variant(-1e39), ErrorCode::Overflow},
        {text("1e39"), ErrorCode::Overflow},
        {text("abc"), ErrorCode::TypeMismatch},
        {text("12abc"), ErrorCode::TypeMismatch},
        {text(""), ErrorCode::TypeMismatch},
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        // Each row's value must raise its expected code when converted.
        test::expectFailure([&] { cases[i].value.toSingle(); }, cases[i].code);
    }
}

}  // namespace
