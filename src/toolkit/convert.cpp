#include "convert.h"

#include "failure.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace tk {

namespace {

template <class T>
QString shortest(T value)
{
    if (value == 0)
        return QStringLiteral("0");  // never "-0"
    // Left to itself, to_chars prefers "1e+05" to "100000" as the shorter;
    // a whole number must come out as digits, however many.
    const bool whole = std::isfinite(value) && std::trunc(value) == value;
    char buf[400];  // the longest whole double has 309 digits
    const auto res = whole ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

// Whether a number out of a double's range is too large rather than too
// small: its magnitude is at least 1 when the first significant digit stands
// at or after the decimal point's place, once the exponent has moved it.
// Counted on the digits, so that no locale's reading is involved.
bool atLeastOne(std::string_view number)
{
    long long place = 0;  // of the first significant digit, 0 for units
    bool found = false, point = false;
    std::size_t i = 0;
    for (; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (!found && c != '0') {
                found = true;
                place = point ? place - 1 : 0;
            } else if (found && !point) {
                ++place;
            } else if (!found && point) {
                --place;
            }
        } else {
            break;  // the exponent
        }
    }
    long long exponent = 0;
    if (i < number.size()) {
        std::string_view e = number.substr(i + 1);
        if (!e.empty() && e.front() == '+')
            e.remove_prefix(1);
        // An exponent beyond long long is out of range one way or the other.
        if (std::from_chars(e.data(), e.data() + e.size(), exponent).ec == std::errc::result_out_of_range)
            exponent = e.front() == '-' ? std::numeric_limits<long long>::min() / 2
                                        : std::numeric_limits<long long>::max() / 2;
    }
    return found && place + exponent >= 0;
}

// Reads a number at the start of s; returns how many characters it took
// (0: none). Only digits, a point, a sign and an exponent count, so "inf"
// and "nan" are not numbers here.
std::size_t leadingNumber(const std::string& s, std::size_t from, double& value)
{
    std::size_t i = from;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'))
        return 0;
    double v = 0;
    const auto res = std::from_chars(s.data() + i, s.data() + s.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large cannot be held.
        if (atLeastOne(std::string_view(s.data() + i, std::size_t(res.ptr - (s.data() + i)))))
            throw Failure(ErrorCode::Overflow);
        v = 0;
    } else if (res.ec != std::errc()) {
        return 0;
    }
    value = negative ? -v : v;
    return std::size_t(res.ptr - s.data());
}

}  // namespace

QString text(double value) { return shortest(value); }
QString text(float value) { return shortest(value); }

double val(const QString& text)
{
    const std::string s = text.toStdString();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
        ++i;
    double v = 0;
    return leadingNumber(s, i, v) ? v : 0.0;
}

bool parseNumber(const QString& text, double& value)
{
    const std::string s = text.trimmed().toStdString();
    double v = 0;
    if (s.empty() || leadingNumber(s, 0, v) != s.size())
        return false;
    value = v;
    return true;
}

}  // namespace tk
