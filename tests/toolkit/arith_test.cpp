/*
 * Table-driven checks of tk::add, tk::mul and tk::div for singles and doubles. Each Case row gives
 * an operation, two operands, and either the exact result or the code the call must fail with; run
 * picks the operation and check compares the result or hands the call to test::expectFailure. Rows
 * naming no code expect Overflow, so NaN operands, inf minus inf and 0/0 must all fail with
 * Overflow.
 */
#include "arith.h"
#include "helpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using tk::ErrorCode;
using tk::Failure;

constexpr float kFltMax = std::numeric_limits<float>::max();
constexpr double kDblMax = std::numeric_limits<double>::max();
constexpr float kFltNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double kDblNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDblInf = std::numeric_limits<double>::infinity();

enum class Op { Add, Mul, Div };

template <class T>
struct Case {
    Op op;
    T a, b;
    // Left empty ({} in the tables) the call must fail.
    std::optional<T> result;  // set where the operation succeeds
    // Only division by a zero divisor names DivisionByZero; every other failing row keeps this.
    ErrorCode failure = ErrorCode::Overflow;
};

template <class T>
T run(Op op, T a, T b)
{
    switch (op) {
    case Op::Add: return tk::add(a, b);
    case Op::Mul: return tk::mul(a, b);
    case Op::Div: return tk::div(a, b);
    }
    // Reached only by a value outside the three operations.
    return 0;
}

template <class T>
void check(const Case<T>& c, int row)
{
    // Names the row and operands, since one failing row would otherwise look like any other.
    SCOPED_TRACE(testing::Message() << "row " << row << ": " << c.a << ", " << c.b);
    if (c.result) {
        // Exact equality: each expected value is exactly representable, e.g. 0.5f * 6 gives 3.
        EXPECT_EQ(run(c.op, c.a, c.b), *c.result);
        return;
    }
    test::expectFailure([&] { run(c.op, c.a, c.b); }, c.failure);
}

TEST(CheckedArithmetic, SingleSumsAndProducts)
{
    // clang-format off
    const Case<float> cases[] = {
        {Op::Add, 240.0f, 80.0f, 320.0f},
        {Op::Add, 99.0f, 1.0f, 100.0f},
        {Op::Mul, 0.5f, 6.0f, 3.0f},
        {Op::Div, 1.0f, 4.0f, 0.25f},
        {Op::Add, kFltMax, kFltMax, {}},             // overflow
        {Op::Add, -kFltMax, -kFltMax, {}},
        {Op::Mul, 1e30f, 1e30f, {}},
        {Op::Add, kFltNaN, 1.0f, {}},                // invalid operand
        {Op::Mul, kFltNaN, 0.0f, {}},
        {Op::Div, 1.0f, 0.0f, {}, ErrorCode::DivisionByZero},
        {Op::Div, -3.0f, 0.0f, {}, ErrorCode::DivisionByZero},
        {Op::Div, 0.0f, 0.0f, {}},                   // invalid: 0/0
        {Op::Div, kFltMax, 0.5f, {}},
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(cases); ++i)
        check(cases[i], int(i));
}

TEST(CheckedArithmetic, DoubleSumsAndProducts)
{
    // clang-format off
    const Case<double> cases[] = {
        {Op::Add, 99000001.0, 99.0, 99000100.0},
        {Op::Mul, 1e200, 1e100, 1e300},
        {Op::Add, kDblMax, kDblMax, {}},
        {Op::Mul, 1e200, 1e200, {}},
        {Op::Add, kDblInf, -kDblInf, {}},            // invalid: inf - inf
        {Op::Add, kDblInf, 1.0, {}},
        {Op::Add, kDblNaN, kDblNaN, {}},
        {Op::Div, 5.0, 0.0, {}, ErrorCode::DivisionByZero},
        {Op::Div, 5.0, -0.0, {}, ErrorCode::DivisionByZero},
        {Op::Div, kDblNaN, 0.0, {}},
        {Op::Div, 1e300, 1e-300, {}},
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(cases); ++i)
        check(cases[i], int(i));
}

}  // namespace
