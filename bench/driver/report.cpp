/*
 * Turns the measured figures of the three programs into a detail section and a Markdown table.
 * Start-up and whole-scan rows show each program's median and, for the program against the peer
 * and the floor, the median and middle half of the ratios within each round, checked against fixed
 * goals. Per-step and per-refresh CPU come from TickSamples pooled over every scan; the repaint
 * and idle rows come from the first scan alone. Both printers only read Measured, and the start-up
 * parts are skipped when no start-ups were run.
 */
#include "report.h"

#include "ticks.h"

#include <cstdarg>
#include <cstdio>
#include <optional>

namespace bench {

namespace {

// Goals as ratios: at most 5 % over the peer and 15 % over the floor; idle CPU under 10 ms. kMiB
// turns KiB into MiB.
constexpr double kPeerGoal = 1.05, kFloorGoal = 1.15, kIdleGoalMs = 10, kMiB = 1024;

// The attribute lets the compiler check each call's arguments against its format.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    char buf[512];
    va_list args;
    va_start(args, fmt);
    // Longer output is cut to 511 bytes; vsnprintf still ends it with a null.
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

// One figure a round of each program; the floor's is missing where it has no
// counterpart.
struct Series {
    std::vector<double> program, peer, floor;
};

// The ratios within each round: the three ran one right after another, so a
// change in the load of the machine between rounds cancels out.
std::vector<double> roundRatios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> r;
    // Pairs by index up to the shorter series, so an empty floor series gives no ratios.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        r.push_back(a[i] / b[i]);
    return r;
}

// Their median, and the middle half of them as a measure of the scatter.
std::string ratioCell(const std::vector<double>& r)
{
    return format("%.2f (%.2f–%.2f)", median(r), quantile(r, 0.25), quantile(r, 0.75));
}

// The spans of every scan together: one scan holds too few refreshes for a
// figure of its own.
TickSamples ticks(const Figures& f)
{
    TickSamples t;
    for (const Scan& s : f.scans)
        t.add(s);
    return t;
}

// --- Details

void printStartDetails(const Measured& m)
{
    const Figures* all[] = {&m.program, &m.peer, &m.floor};
    std::printf("  start-up min/max:");
    for (const Figures* f : all)
        std::printf("  %s %.1f/%.1f ms", f->target.name.c_str(), minOf(f->perStart(&Start::ms)),
                    maxOf(f->perStart(&Start::ms)));
    std::printf("\n  CPU time up to the window painted, median, all threads (the main thread's):");
    for (const Figures* f : all)
        std::printf("  %s %.1f (%.1f) ms", f->target.name.c_str(), median(f->perStart(&Start::cpuMs)),
                    median(f->perStart(&Start::guiCpuMs)));
    std::printf("\n  resident set once settled (VmRSS), median:");
    for (const Figures* f : all)
        std::printf("  %s %.1f MiB", f->target.name.c_str(), median(f->perStart(&Start::rssKiB)) / kMiB);
    std::printf("\n");
}

void printRepaints(const RepaintCheck& r)
{
    std::printf("    %.1f ms CPU from the press to the first new rows on the screen\n", r.firstStepCpuMs);
    std::printf("    main window repainted by the press, before the first step:\n      %s\n",
                describe(r.press).c_str());
    std::printf("    by the steps, to the stop and half a second on:\n      %s\n", describe(r.steps).c_str());
    std::printf("    %d of %d steps seen; %ld of the %ld new-row pixels not under another window never repainted\n",
                r.stepsSeen, kSteps, r.newRowsMissed, r.newRowsVisible);
}

void printScanDetails(const Figures& f)
{
    const Scan& first = f.firstScan();
    // Medians over every scan, the first included.
    const double cpu = median(f.perScan([](const Scan& s) { return s.cpuMs; }));
    const double wall = median(f.perScan([](const Scan& s) { return s.wallMs; }));
    // The percentage is the CPU median over the wall median, e.g. 50 ms over 2000 ms prints 2.50%.
    std::printf("  %s: client area at %d,%d (expected %d,%d); scan %.1f ms CPU over %.0f ms = %.2f%% (medians of %zu; "
                "/proc stat of the first: %.0f ms)\n",
                f.target.name.c_str(), first.mainOrigin.x, first.mainOrigin.y, kClientX, kClientY, cpu, wall,
                100 * cpu / wall, f.scans.size(), first.statMs);
    // Only a program with a strip has steps and refreshes to tell apart.
    if (f.target.hasStrip) {
        const TickSamples t = ticks(f);
        std::printf("    %zu spans with a step alone, %zu pairs with a refresh\n", t.stepMs.size(), t.refreshMs.size());
    }
    if (first.idleBefore && first.idleAfter)
        std::printf("    idle before the press: %.2f ms CPU (/proc stat %.0f ms), %d repaints; after the stop: %.2f ms "
                    "(/proc stat %.0f ms), %d repaints\n",
                    first.idleBefore->cpuMs, first.idleBefore->statMs, first.idleBefore->repaints,
                    first.idleAfter->cpuMs, first.idleAfter->statMs, first.idleAfter->repaints);
    if (f.repaints)
        printRepaints(*f.repaints);
}

// --- The table

struct Row {
    std::string measure, program, peer, floor, toPeer, toFloor, goal;
    std::optional<bool> met;
};

void print(const Row& r)
{
    // No verdict leaves the last cell empty; a miss is bolded for Markdown.
    const char* verdict = !r.met ? "" : *r.met ? "met" : "**missed**";
    std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", r.measure.c_str(), r.program.c_str(), r.peer.c_str(),
                r.floor.c_str(), r.toPeer.c_str(), r.toFloor.c_str(), r.goal.c_str(), verdict);
}

// A row of medians in one unit, the program's held to the peer's.
Row compared(const std::string& measure, const Series& s, double scale, const char* unit, int decimals)
{
    const auto cell = [&](const std::vector<double>& v) {
        return format("%.*f %s", decimals, median(v) / scale, unit);
    };
    Row r;
    r.measure = measure;
    r.program = cell(s.program);
    r.peer = cell(s.peer);
    const auto toPeer = roundRatios(s.program, s.peer);
    r.toPeer = ratioCell(toPeer);
    // An empty floor series leaves the floor's value and ratio cells blank.
    if (!s.floor.empty()) {
        r.floor = cell(s.floor);
        r.toFloor = ratioCell(roundRatios(s.program, s.floor));
    }
    r.goal = format("within %.2f x the peer", kPeerGoal);
    // The verdict uses the median of the round ratios, not the ratio of medians; e.g. round ratios
    // 1.02, 1.04 and 1.10 give 1.04, which meets 1.05.
    r.met = median(toPeer) <= kPeerGoal;
    return r;
}

std::vector<Row> startRows(const Measured& m)
{
    // Every start-up row uses one decimal and reads the same Start field from all three programs.
    const auto row = [&](const std::string& measure, double Start::*field, double scale, const char* unit) {
        return compared(measure, {m.program.perStart(field), m.peer.perStart(field), m.floor.perStart(field)}, scale,
                        unit, 1);
    };
    // n counts the program's start-ups; each round adds one to every program.
    const auto n = std::to_string(m.program.starts.size());
    Row start = row("Start-up to the window painted, median of " + n, &Start::ms, 1, "ms");
    start.goal = format("within %.2f x the peer and %.2f x the floor", kPeerGoal, kFloorGoal);
    // Start-up must meet both goals: the peer verdict set by compared, and the median round ratio
    // to the floor within 1.15.
    start.met =
        *start.met && median(roundRatios(m.program.perStart(&Start::ms), m.floor.perStart(&Start::ms))) <= kFloorGoal;
    return {start, row("Peak resident set (VmHWM), median of " + n, &Start::hwmKiB, kMiB, "MiB"),
            row("Proportional set size (Pss), settled, median of " + n, &Start::pssKiB, kMiB, "MiB"),
            row("Anonymous memory, settled, median of " + n, &Start::anonKiB, kMiB, "MiB")};
}

// Means over the spans of all scans, the program's held to the peer's; the
// floor has no strip to tell its steps by, nor a refresh.
Row tickRow(const std::string& measure, double program, double peer)
{
    Row r;
    r.measure = measure;
    // Inputs are milliseconds; e.g. 0.0423 ms prints as 42 µs.
    r.program = format("%.0f µs", 1000 * program);
    r.peer = format("%.0f µs", 1000 * peer);
    r.toPeer = format("%.2f", program / peer);
    r.goal = format("within %.2f x the peer", kPeerGoal);
    // Means are compared directly, since pooled spans have no per-round pairs to take ratios of.
    r.met = program <= kPeerGoal * peer;
    return r;
}

std::vector<Row> scanRows(const Measured& m)
{
    const auto cpu = [](const Scan& s) { return s.cpuMs; };
    const TickSamples program = ticks(m.program), peer = ticks(m.peer);
    const auto n = std::to_string(m.program.scans.size());
    return {compared("CPU over a whole scan, press to progress window gone, median of " + n,
                     {m.program.perScan(cpu), m.peer.perScan(cpu), m.floor.perScan(cpu)}, 1, "ms", 1),
            tickRow("CPU per scan step, mean of " + n + " scans", program.perStepMs(), peer.perStepMs()),
            tickRow("CPU per refresh tick, mean of " + n + " scans", program.perRefreshMs(), peer.perRefreshMs())};
}

std::string repaintCell(const std::optional<RepaintCheck>& r)
{
    // Only the steps' half is shown: its twice-drawn and elsewhere pixels, not the press's.
    return r ? format("%d of %d steps; %ld px twice, %ld px elsewhere", r->stepsSeen, kSteps, r->steps.repeated,
                      r->steps.elsewhere)
             : "";
}

Row idleRow(const Measured& m, const std::string& measure, std::optional<Idle> Scan::*span)
{
    const auto cell = [&](const Figures& f) {
        // span picks idleBefore or idleAfter; a program without it leaves its cell blank.
        const auto& i = f.firstScan().*span;
        return i ? format("%.2f ms", i->cpuMs) : "";
    };
    const auto& mine = m.program.firstScan().*span;
    // The verdict is the program's alone, and missed when it has no such span.
    return Row{measure,
               cell(m.program),
               cell(m.peer),
               cell(m.floor),
               "",
               "",
               format("under %.0f ms", kIdleGoalMs),
               mine && mine->cpuMs < kIdleGoalMs};
}

std::vector<Row> checkRows(const Measured& m)
{
    Row repaint;
    repaint.measure = "Steps repaint only the strip's new rows";
    repaint.program = repaintCell(m.program.repaints);
    repaint.peer = repaintCell(m.peer.repaints);
    repaint.goal = "nothing else";
    // Missed also when the program has no repaint check at all.
    repaint.met = m.program.repaints && m.program.repaints->onlyNewRows();
    return {repaint, idleRow(m, "Idle CPU, 5 s before the first press", &Scan::idleBefore),
            idleRow(m, "Idle CPU, 5 s after the stop", &Scan::idleAfter)};
}

}  // namespace

void printDetails(const Measured& m)
{
    std::printf("\nDetails\n");
    if (!m.program.starts.empty())
        printStartDetails(m);
    for (const Figures* f : {&m.program, &m.peer, &m.floor})
        printScanDetails(*f);
    // Each at throws std::out_of_range when the composing output lacked that key; composeFigures
    // checked only median_us.
    std::printf("  composing both plans: median %.0f us of %.0f runs (min %.0f us), first pair %.0f us, into "
                "reused buffers %.0f us\n",
                m.compose.at("median_us"), m.compose.at("runs"), m.compose.at("min_us"), m.compose.at("cold_us"),
                m.compose.at("reused_median_us"));
}

void printTable(const Measured& m)
{
    std::printf("\nRatios of start-ups and whole scans: the median of the ratios within each round, and in brackets\n"
                "the middle half of them.\n");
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
