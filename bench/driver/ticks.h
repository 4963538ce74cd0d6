#pragma once

#include "scan.h"

#include <vector>

namespace bench {

// CPU time per tick of the two timers, from the scans' own
// repaints: every scan step uncovers five new rows of the strip, and which
// rows reached the screen tells which step drew them. The CPU clock taken as
// each step's rows arrive cuts the scan into spans of one step each; a span
// in which the information window was repainted as well holds a refresh
// besides.
//
// A step that moves the bar by a whole chunk repaints the bar too, every
// other step, so single spans come in two sizes: a step is the mean of the
// spans with no refresh near them, and a refresh is what a pair of spans
// around it took beyond the mean of the pairs before and after it. The clock
// is taken when the driver gets to a report, a little after the program drew
// it; that lateness cancels out over consecutive spans.
struct TickSamples {
    void add(const Scan& scan);

    std::vector<double> stepMs;     // spans with a step alone
    std::vector<double> refreshMs;  // what a pair of spans with a refresh took beyond its steps

    double perStepMs() const;
    double perRefreshMs() const;
};

}  // namespace bench
