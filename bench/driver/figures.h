#pragma once

#include "repaints.h"
#include "scan.h"
#include "startup.h"
#include "target.h"
#include "ticks.h"

#include <optional>
#include <vector>

namespace bench {

// Everything measured of one program.
struct Figures {
    Target target;
    std::vector<Start> starts;
    std::vector<Scan> scans;  // the first with its idle spans
    TickSamples ticks;
    std::optional<RepaintCheck> repaints;  // of the first scan, where there is a strip

    std::vector<double> column(double Start::*field) const
    {
        std::vector<double> out;
        for (const Start& s : starts)
            out.push_back(s.*field);
        return out;
    }
    std::vector<double> column(double Scan::*field) const
    {
        std::vector<double> out;
        for (const Scan& s : scans)
            out.push_back(s.*field);
        return out;
    }
    double startMedian(double Start::*field) const { return median(column(field)); }
    double scanMedian(double Scan::*field) const { return median(column(field)); }
    const Scan& firstScan() const { return scans.front(); }
};

}  // namespace bench
