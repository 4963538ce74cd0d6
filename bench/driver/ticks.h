#pragma once

#include "scan.h"

#include <vector>

namespace bench {

// CPU time per tick of the two timers, from the scan's own repaints: every
// scan step uncovers five new rows of the strip, and which rows reached the
// screen tells which step drew them. The CPU clock taken as each step's rows
// arrive cuts the scan into spans of one step each; a span in which the
// information window was repainted as well holds a refresh besides.
//
// A step that moves the bar by a whole chunk repaints the bar too, every
// other step, so single spans come in two sizes: a step is the mean of the
// spans without a refresh, and a refresh is its span less the mean of the
// spans two before and two after it, which are of the same kind. The clock
// is taken when the driver gets to a report, a little after the program
// drew it; that lateness cancels out over consecutive spans.
struct TickSamples {
    std::vector<double> stepMs;     // spans with a step alone
    std::vector<double> refreshMs;  // what a span with a refresh took beyond its step

    double perStepMs() const;
    double perRefreshMs() const;
    void add(const Scan& scan);
};

}  // namespace bench
