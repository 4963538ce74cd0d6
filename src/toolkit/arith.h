#pragma once

#include "failure.h"

#include <cmath>
#include <concepts>

// Checked floating-point arithmetic: the handlers' sums and products raise a
// failure instead of carrying an infinity or a NaN onward.
namespace tk {

namespace detail {
template <std::floating_point T>
T checked(T result)
{
    if (!std::isfinite(result))
        throw Failure(ErrorCode::Overflow);
    return result;
}
}  // namespace detail

template <std::floating_point T>
T add(T a, T b)
{
    return detail::checked<T>(a + b);
}

template <std::floating_point T>
T mul(T a, T b)
{
    return detail::checked<T>(a * b);
}

template <std::floating_point T>
T div(T a, T b)
{
    if (b == 0 && a != 0 && !std::isnan(a))
        throw Failure(ErrorCode::DivisionByZero);
    return detail::checked<T>(a / b);
}

}  // namespace tk
