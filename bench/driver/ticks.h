#pragma once

#include "scan.h"

#include <vector>

namespace bench {

// CPU time per tick of the two timers, from the scan's own repaints: while
// the bar moves, each scan step repaints the progress window once, so the
// CPU clock taken at each of those repaints splits the scan into one step
// apiece. A span in which the information window was repainted too holds a
// refresh besides.
struct TickSamples {
    std::vector<double> stepMs;            // spans with a step alone
    std::vector<double> stepAndRefreshMs;  // spans with a refresh besides
    double perStepMs() const;              // median
    double perRefreshMs() const;           // median of the second less the median of the first
    void add(const Scan& scan);
};

}  // namespace bench
