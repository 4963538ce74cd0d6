#pragma once

// What tests in more than one folder need.

#include "failure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// Lets test failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace test {

// Runs op, which must raise a failure of the given code.
template <class Op>
void expectFailure(Op&& op, tk::ErrorCode code)
{
    try {
        op();
        ADD_FAILURE() << "no failure raised";
    } catch (const tk::Failure& f) {
        EXPECT_EQ(f.code(), code);
    }
}

// The largest single below num/den: the edge of a roll's range, which single
// arithmetic would round up into the next roll.
inline float largestSingleBelow(int num, int den)
{
    float f = float(double(num) / den);
    while (double(f) * den >= num)  // exact: a single times a small integer fits a double
        f = std::nextafter(f, 0.0f);
    return f;
}

// What the event loop does between handlers, short of firing timers: layout,
// painting, and deleting the windows that a close unloaded.
inline void runPostedEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace test
