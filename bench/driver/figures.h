#pragma once

#include "repaints.h"
#include "scan.h"
#include "startup.h"
#include "target.h"

#include <functional>
#include <optional>
#include <vector>

namespace bench {

// Everything measured of one program, one entry a round.
struct Figures {
    Target target;
    std::vector<Start> starts;
    std::vector<Scan> scans;               // the first with its idle spans
    std::optional<RepaintCheck> repaints;  // of the first scan, where there is a strip

    std::vector<double> perStart(double Start::*field) const
    {
        std::vector<double> out;
        for (const Start& s : starts)
            out.push_back(s.*field);
        return out;
    }
    std::vector<double> perScan(const std::function<double(const Scan&)>& figure) const
    {
        std::vector<double> out;
        for (const Scan& s : scans)
            out.push_back(figure(s));
        return out;
    }
    const Scan& firstScan() const { return scans.front(); }
};

}  // namespace bench
