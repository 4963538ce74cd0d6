#pragma once

#include <QString>

#include <cstdint>
#include <variant>

namespace tk {

// A value that carries its type, as late-bound property access passes it.
class Variant {
public:
    enum class Type { Empty, Integer, Single, Double, Text };

    Variant() = default;
    Variant(std::int16_t v) : value_(v) {}
    Variant(float v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(const QString& v) : value_(v) {}

    Type type() const { return Type(value_.index()); }

    // Conversions raise Overflow when the number does not fit and
    // TypeMismatch when a text holds no number.
    float toSingle() const;
    double toDouble() const;

    // Numbers compare by value whatever their types; Empty counts as 0 against
    // a number and as "" against a text; a number never equals a text.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    std::variant<std::monostate, std::int16_t, float, double, QString> value_;
};

}  // namespace tk
