#pragma once

#include <QString>

// Numbers to text and back, as the handlers' captions need them: always a
// point before the fraction and no grouping of digits, whatever the locale.
namespace tk {

// A whole number comes out as its decimal digits alone ("99000001"); other
// values as the shortest text that reads back to the same number.
QString text(double value);
QString text(float value);

// The number at the start of a text, after leading blanks; 0 where there is
// none. A number too large for a double is an Overflow failure.
double val(const QString& text);

// The whole text as a number; false where it is not one.
bool parseNumber(const QString& text, double& value);

}  // namespace tk
