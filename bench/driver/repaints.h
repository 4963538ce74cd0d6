#pragma once

#include "scan.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// What a part of the scan repainted of the main window, in pixels.
struct Repaints {
    long newRows = 0;                            // of the strip's new rows
    long repeated = 0;                           // of those, repainted more than once
    long button = 0;                             // the button's own pressed and released look
    long exposed = 0;                            // uncovered when the progress window left
    long elsewhere = 0;                          // anything else
    std::vector<std::pair<double, Box>> others;  // rectangles with pixels elsewhere, ms from the press
};

// The main window's repaints during a scan, split at the first of the strip's
// new rows to reach the screen: before it, what the press itself drew; from
// it on, until the scan had settled, what the steps drew. The server reports
// exactly the region put on the window, clipped to what shows, so the pixels
// under the other two windows are left out of the check that every new row
// was drawn.
struct RepaintCheck {
    Repaints press, steps;
    int stepsSeen = 0;          // steps with at least one new row repainted
    long newRowsVisible = 0;    // pixels of the new rows not under another window
    long newRowsMissed = 0;     // visible new-row pixels never repainted
    double firstStepCpuMs = 0;  // press up to the first new rows on the screen

    bool onlyNewRows() const
    {
        return steps.elsewhere == 0 && steps.repeated == 0 && newRowsMissed == 0 && stepsSeen == kSteps;
    }
};

RepaintCheck checkRepaints(const Scan& scan);

std::string describe(const Repaints& r);

}  // namespace bench
