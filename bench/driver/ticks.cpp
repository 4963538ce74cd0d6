#include "ticks.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace bench {

namespace {

// Steps 1 to 100 move the bar and rewrite the percentage; from the 101st the
// bar refuses the write and a step does less. The first steps share their
// time with the side windows' first paints, the loading of their bold fonts
// and the driver's search for the windows, so the spans start later.
constexpr int kFirstStep = 16, kLastStep = 100;

struct Span {
    double cpuMs = 0;
    bool refresh = false;
};

// The first report of each step's rows, by step: the step whose rows end at
// the bottom of the rectangle.
std::vector<const Drawn*> firstReports(const Scan& s)
{
    std::vector<const Drawn*> byStep(kSteps + 1, nullptr);
    for (const Drawn& d : s.drawn) {
        if (d.window != kMainWindow || !isStep(d.box))
            continue;
        const int step = (d.box.y + d.box.h - 1 - kFirstNewRow) / kStepRows + 1;
        if (!byStep[size_t(step)])
            byStep[size_t(step)] = &d;
    }
    return byStep;
}

bool infoRepaintedBetween(const Scan& s, Clock::time_point from, Clock::time_point to)
{
    return std::any_of(s.drawn.begin(), s.drawn.end(),
                       [&](const Drawn& d) { return d.window == kInfoWindow && d.when > from && d.when <= to; });
}

// Span k runs from step k's rows to step k + 1's; none where either is
// missing or both reached the screen at once.
std::vector<std::optional<Span>> spans(const Scan& s)
{
    const auto reports = firstReports(s);
    std::vector<std::optional<Span>> out(kSteps + 1);
    for (int k = kFirstStep; k < kLastStep; ++k) {
        const Drawn *from = reports[size_t(k)], *to = reports[size_t(k + 1)];
        if (from && to && to->when > from->when)
            out[size_t(k)] = Span{to->cpuMs - from->cpuMs, infoRepaintedBetween(s, from->when, to->when)};
    }
    return out;
}

double mean(const std::vector<double>& v) { return v.empty() ? 0 : std::reduce(v.begin(), v.end()) / double(v.size()); }

}  // namespace

void TickSamples::add(const Scan& s)
{
    const auto all = spans(s);
    const auto has = [&](int k) { return k >= 0 && k < int(all.size()) && all[size_t(k)]; };
    const auto cpu = [&](int k) { return all[size_t(k)]->cpuMs; };
    // A refresh's repaint may reach the screen just after the next step's
    // rows: its work is then in the span before the one it is seen in.
    const auto touched = [&](int k) {
        return (has(k) && all[size_t(k)]->refresh) || (has(k + 1) && all[size_t(k + 1)]->refresh);
    };
    const auto plain = [&](int k) { return has(k) && !touched(k); };
    for (int k = 0; k < int(all.size()); ++k) {
        if (plain(k))
            stepMs.push_back(cpu(k));
        // The pair of spans holds a step of each kind and the refresh; so do
        // the pairs before and after it, but for the refresh.
        if (has(k) && all[size_t(k)]->refresh && has(k - 1) && plain(k - 3) && plain(k - 2) && plain(k + 1) &&
            plain(k + 2))
            refreshMs.push_back(cpu(k - 1) + cpu(k) - (cpu(k - 3) + cpu(k - 2) + cpu(k + 1) + cpu(k + 2)) / 2);
    }
}

double TickSamples::perStepMs() const { return mean(stepMs); }

double TickSamples::perRefreshMs() const { return mean(refreshMs); }

}  // namespace bench
