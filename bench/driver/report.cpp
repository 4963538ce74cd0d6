#include "report.h"

#include <cstdarg>
#include <cstdio>
#include <optional>

namespace bench {

namespace {

constexpr double kPeerGoal = 1.05, kFloorGoal = 1.15, kIdleGoalMs = 10;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

constexpr double kMiB = 1024;

// --- Details

std::vector<double> roundRatios(const Figures& a, const Figures& b)
{
    std::vector<double> out;
    for (size_t i = 0; i < a.starts.size() && i < b.starts.size(); ++i)
        out.push_back(a.starts[i].ms / b.starts[i].ms);
    return out;
}

void printStartDetails(const Measured& m)
{
    const Figures* all[] = {&m.program, &m.peer, &m.floor};
    std::printf("  start-up min/max:");
    for (const Figures* f : all)
        std::printf("  %s %.1f/%.1f ms", f->target.name.c_str(), minOf(f->column(&Start::ms)),
                    maxOf(f->column(&Start::ms)));
    std::printf("\n  start-up, median of the ratios within each round: program/peer %.2f, program/floor %.2f\n",
                median(roundRatios(m.program, m.peer)), median(roundRatios(m.program, m.floor)));
    std::printf("  CPU time up to the window painted, median, all threads (the main thread's):");
    for (const Figures* f : all)
        std::printf("  %s %.1f (%.1f) ms", f->target.name.c_str(), f->startMedian(&Start::cpuMs),
                    f->startMedian(&Start::guiCpuMs));
    std::printf("\n  resident set once settled (VmRSS), median:");
    for (const Figures* f : all)
        std::printf("  %s %.1f MiB", f->target.name.c_str(), f->startMedian(&Start::rssKiB) / kMiB);
    std::printf("\n");
}

void printScanDetails(const Figures& f)
{
    const Scan& first = f.firstScan();
    std::printf("  %s: client area at %d,%d (expected %d,%d); scan %.1f ms CPU over %.0f ms = %.2f%% (medians of %zu; "
                "/proc stat of the first: %.0f ms)\n",
                f.target.name.c_str(), first.mainOrigin.x, first.mainOrigin.y, kClientX, kClientY,
                f.scanMedian(&Scan::cpuMs), f.scanMedian(&Scan::wallMs),
                100 * f.scanMedian(&Scan::cpuMs) / f.scanMedian(&Scan::wallMs), f.scans.size(), first.statMs);
    if (!f.ticks.stepMs.empty())
        std::printf("    per step %.0f us (%zu spans with a step alone), per refresh %.0f us (%zu spans with one)\n",
                    1000 * f.ticks.perStepMs(), f.ticks.stepMs.size(), 1000 * f.ticks.perRefreshMs(),
                    f.ticks.refreshMs.size());
    if (first.idleBefore && first.idleAfter)
        std::printf("    idle before the press: %.2f ms CPU (/proc stat %.0f ms), %d repaints; after the stop: %.2f ms "
                    "(/proc stat %.0f ms), %d repaints\n",
                    first.idleBefore->cpuMs, first.idleBefore->statMs, first.idleBefore->repaints,
                    first.idleAfter->cpuMs, first.idleAfter->statMs, first.idleAfter->repaints);
    if (const auto& r = f.repaints) {
        std::printf("    %.1f ms CPU from the press to the first new rows on the screen\n", r->firstStepCpuMs);
        std::printf("    main window repainted by the press, before the first step:\n      %s\n",
                    describe(r->press).c_str());
        std::printf("    by the steps, to the stop and half a second on:\n      %s\n", describe(r->steps).c_str());
        std::printf("    %d of %d steps seen; %ld of the %ld new-row pixels not under another window never repainted\n",
                    r->stepsSeen, kSteps, r->newRowsMissed, r->newRowsVisible);
    }
}

// --- The table

struct Row {
    std::string measure, program, peer, floor, toPeer, toFloor, goal;
    std::optional<bool> met;
};

void print(const Row& r)
{
    const char* verdict = !r.met ? "" : *r.met ? "met" : "**missed**";
    std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", r.measure.c_str(), r.program.c_str(), r.peer.c_str(),
                r.floor.c_str(), r.toPeer.c_str(), r.toFloor.c_str(), r.goal.c_str(), verdict);
}

// A row of three figures in one unit, the program's held to the peer's.
Row compared(const std::string& measure, double program, double peer, std::optional<double> floor, const char* unit,
             int decimals)
{
    const auto cell = [&](double v) { return format("%.*f %s", decimals, v, unit); };
    Row r;
    r.measure = measure;
    r.program = cell(program);
    r.peer = cell(peer);
    r.toPeer = format("%.2f", program / peer);
    if (floor) {
        r.floor = cell(*floor);
        r.toFloor = format("%.2f", program / *floor);
    }
    r.goal = format("within %.2f x the peer", kPeerGoal);
    r.met = program <= kPeerGoal * peer;
    return r;
}

std::vector<Row> startRows(const Measured& m)
{
    const auto row = [&](const std::string& measure, double Start::*field, double scale, const char* unit) {
        return compared(measure, m.program.startMedian(field) / scale, m.peer.startMedian(field) / scale,
                        m.floor.startMedian(field) / scale, unit, 1);
    };
    const auto n = std::to_string(m.program.starts.size());
    Row start = row("Start-up to the window painted, median of " + n, &Start::ms, 1, "ms");
    const double toFloor = m.program.startMedian(&Start::ms) / m.floor.startMedian(&Start::ms);
    start.goal = format("within %.2f x the peer and %.2f x the floor", kPeerGoal, kFloorGoal);
    start.met = *start.met && toFloor <= kFloorGoal;
    return {start, row("Peak resident set (VmHWM), median of " + n, &Start::hwmKiB, kMiB, "MiB"),
            row("Proportional set size (Pss), settled, median of " + n, &Start::pssKiB, kMiB, "MiB"),
            row("Anonymous memory, settled, median of " + n, &Start::anonKiB, kMiB, "MiB")};
}

std::vector<Row> scanRows(const Measured& m)
{
    const auto n = std::to_string(m.program.scans.size());
    Row whole = compared("CPU over a whole scan, press to progress window gone, median of " + n,
                         m.program.scanMedian(&Scan::cpuMs), m.peer.scanMedian(&Scan::cpuMs),
                         m.floor.scanMedian(&Scan::cpuMs), "ms", 1);
    // The floor has no strip to tell its steps by.
    Row step = compared("CPU per scan step", 1000 * m.program.ticks.perStepMs(), 1000 * m.peer.ticks.perStepMs(),
                        std::nullopt, "µs", 0);
    Row refresh = compared("CPU per refresh tick", 1000 * m.program.ticks.perRefreshMs(),
                           1000 * m.peer.ticks.perRefreshMs(), std::nullopt, "µs", 0);
    return {whole, step, refresh};
}

std::string repaintCell(const std::optional<RepaintCheck>& r)
{
    return r ? format("%d of %d steps; %ld px twice, %ld px elsewhere", r->stepsSeen, kSteps, r->steps.repeated,
                      r->steps.elsewhere)
             : "";
}

std::vector<Row> checkRows(const Measured& m)
{
    const auto& p = m.program.repaints;
    Row repaint;
    repaint.measure = "Steps repaint only the strip's new rows";
    repaint.program = repaintCell(p);
    repaint.peer = repaintCell(m.peer.repaints);
    repaint.goal = "nothing else";
    repaint.met = p && p->onlyNewRows();

    const auto idle = [&](const std::string& measure, std::optional<Idle> Scan::*span) {
        const auto cell = [&](const Figures& f) {
            const auto& i = f.firstScan().*span;
            return i ? format("%.2f ms", i->cpuMs) : "";
        };
        const auto& mine = m.program.firstScan().*span;
        return Row{measure,
                   cell(m.program),
                   cell(m.peer),
                   cell(m.floor),
                   "",
                   "",
                   format("under %.0f ms", kIdleGoalMs),
                   mine && mine->cpuMs < kIdleGoalMs};
    };
    return {repaint, idle("Idle CPU, 5 s before the first press", &Scan::idleBefore),
            idle("Idle CPU, 5 s after the stop", &Scan::idleAfter)};
}

}  // namespace

void printDetails(const Measured& m)
{
    std::printf("\nDetails\n");
    if (!m.program.starts.empty())
        printStartDetails(m);
    for (const Figures* f : {&m.program, &m.peer, &m.floor})
        printScanDetails(*f);
    std::printf("  composing both plans: median %.0f us of %.0f runs (min %.0f us), first pair %.0f us, into "
                "reused buffers %.0f us\n",
                m.compose.at("median_us"), m.compose.at("runs"), m.compose.at("min_us"), m.compose.at("cold_us"),
                m.compose.at("reused_median_us"));
}

void printTable(const Measured& m)
{
    std::printf("\n| Measure | Program | Peer | Floor | Program / peer | Program / floor | Goal | |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    if (!m.program.starts.empty())
        for (const Row& r : startRows(m))
            print(r);
    for (const Row& r : scanRows(m))
        print(r);
    for (const Row& r : checkRows(m))
        print(r);
}

}  // namespace bench
