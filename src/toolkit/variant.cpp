/*
 * Converts a tagged value to a number and compares two values. Text is parsed when converted, a
 * single-precision result is range-checked, and equality matches text with text, Empty with empty
 * text, and everything else by numeric value.
 */
#include "variant.h"

#include "convert.h"
#include "failure.h"

#include <cmath>
#include <limits>

namespace tk {

double Variant::toDouble() const
{
    switch (type()) {
    case Type::Empty: return 0.0;
    case Type::Integer: return std::get<std::int16_t>(value_);
    case Type::Single: return std::get<float>(value_);
    case Type::Double: return std::get<double>(value_);
    case Type::Text: {
        double v = 0;
        if (!parseNumber(std::get<QString>(value_), v))
            throw Failure(ErrorCode::TypeMismatch);
        return v;
    }
    }
    return 0.0;
}

float Variant::toSingle() const
{
    const double v = toDouble();
    // Infinities and NaN pass through; only a finite double beyond float's range, such as 1e39,
    // raises Overflow.
    if (std::isfinite(v) && std::fabs(v) > double(std::numeric_limits<float>::max()))
        throw Failure(ErrorCode::Overflow);
    return float(v);
}

bool operator==(const Variant& a, const Variant& b)
{
    using T = Variant::Type;
    if (a.type() == T::Text || b.type() == T::Text) {
        if (a.type() == T::Text && b.type() == T::Text)
            return std::get<QString>(a.value_) == std::get<QString>(b.value_);
        const Variant& other = a.type() == T::Text ? b : a;
        const QString& text = a.type() == T::Text ? std::get<QString>(a.value_) : std::get<QString>(b.value_);
        return other.type() == T::Empty && text.isEmpty();
    }
    // Neither side is text here, so Empty becomes 0.0 and Integer 3 equals Single 3.0.
    return a.toDouble() == b.toDouble();
}

}  // namespace tk
