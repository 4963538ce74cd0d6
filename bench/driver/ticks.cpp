#include "ticks.h"

#include <algorithm>

namespace bench {

namespace {

// Reports closer together than this belong to one repaint.
constexpr double kSameRepaintMs = 4;

// The first report of each repaint of the progress window.
std::vector<const Drawn*> progressRepaints(const Scan& s)
{
    std::vector<const Drawn*> out;
    const Drawn* last = nullptr;
    for (const Drawn& d : s.drawn) {
        if (d.window != kProgressWindow)
            continue;
        if (!last || msSince(last->when, d.when) > kSameRepaintMs)
            out.push_back(&d);
        last = &d;
    }
    return out;
}

bool infoRepaintedBetween(const Scan& s, Clock::time_point from, Clock::time_point to)
{
    return std::any_of(s.drawn.begin(), s.drawn.end(),
                       [&](const Drawn& d) { return d.window == kInfoWindow && d.when > from && d.when <= to; });
}

}  // namespace

void TickSamples::add(const Scan& s)
{
    const auto repaints = progressRepaints(s);
    // The window's first paint and the first step may reach the screen
    // together or apart: the spans start after both.
    for (size_t i = 2; i + 1 < repaints.size(); ++i) {
        const double cpu = repaints[i + 1]->cpuMs - repaints[i]->cpuMs;
        if (infoRepaintedBetween(s, repaints[i]->when, repaints[i + 1]->when))
            stepAndRefreshMs.push_back(cpu);
        else
            stepMs.push_back(cpu);
    }
}

double TickSamples::perStepMs() const { return median(stepMs); }

double TickSamples::perRefreshMs() const
{
    return stepAndRefreshMs.empty() ? 0 : median(stepAndRefreshMs) - median(stepMs);
}

}  // namespace bench
