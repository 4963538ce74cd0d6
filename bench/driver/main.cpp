// Measures the program from the outside, as a user's X server sees it, side
// by side with the peer (the same windows written directly on Qt) and the
// floor (an empty Qt window), and prints the figures as a Markdown table.
// It expects DISPLAY to name a private X server with a window manager on it
// (bench/run.sh starts Xvfb and openbox).
//
// How "mapped and painted" is told: the pixel on the screen is the truth. Two
// points of the client area that only the window's own background colour
// paints (the band right of the backdrop, and the band below it left of the
// button) must both read pink on the root window. Nothing but a mapped window
// that has flushed its first frame can put that colour there.
//
// Repaints are told by the DAMAGE extension: Qt puts on a window exactly the
// region it repainted into its backing store, and the server reports each
// rectangle put there, clipped to what shows.
//
// CPU time is read through the process's CPU clock (clock_getcpuclockid),
// which sums every thread in nanoseconds; /proc/<pid>/stat counts in ticks of
// 10 ms and is printed only as a check.
//
// The three programs take turns, start-up after start-up and scan after
// scan, so that a change in the load of the machine falls on all three.

#include "compose.h"
#include "report.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace bench {

namespace {

struct Options {
    std::string program, peer, floor, compose, log = "/dev/null", trace;
    int runs = 21, scans = 9;
    bool scanOnly = false;
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--program")
            o.program = value;
        else if (key == "--peer")
            o.peer = value;
        else if (key == "--floor")
            o.floor = value;
        else if (key == "--compose")
            o.compose = value;
        else if (key == "--runs")
            o.runs = std::max(10, std::atoi(value.c_str()));
        else if (key == "--scans")
            o.scans = std::max(1, std::atoi(value.c_str()));
        else if (key == "--log")
            o.log = value;
        else if (key == "--trace")
            o.trace = value;
        else if (key == "--scan-only")
            o.scanOnly = value == "1";
        else
            throw std::runtime_error("unknown option " + key);
    }
    if (o.program.empty() || o.peer.empty() || o.floor.empty() || o.compose.empty())
        throw std::runtime_error(
            "usage: driver --program PATH --peer PATH --floor PATH --compose PATH [--runs N] [--scans N]\n"
            "       [--log FILE] [--trace FILE (the program's first scan)] [--scan-only 1 (no start-ups)]");
    return o;
}

Measured targets(const Options& o)
{
    Measured m;
    m.program.target = {"program", o.program, "", "Quillomatic...", "SCANING...", "Information Window", true};
    m.peer.target = {"peer", o.peer, "", "Quillomatic...", "SCANING...", "Information Window", true};
    m.floor.target = {"floor", o.floor, "scan", "Floor", "Floor progress", "", false};
    return m;
}

// Each round starts the three in another order.
void startUps(Desktop& desktop, Measured& m, const Options& o)
{
    std::printf("Start-up, %d rounds of the three (one round before them is not counted)...\n", o.runs);
    std::fflush(stdout);
    Figures* all[] = {&m.program, &m.peer, &m.floor};
    for (Figures* f : all)
        startOnce(desktop, f->target, o.log);
    for (int i = 0; i < o.runs; ++i) {
        for (int k = 0; k < 3; ++k) {
            Figures* f = all[(i + k) % 3];
            f->starts.push_back(startOnce(desktop, f->target, o.log));
        }
        std::printf("  round %2d", i + 1);
        for (const Figures* f : all)
            std::printf("  %s %6.1f ms (%5.1f CPU) %5.1f MiB", f->target.name.c_str(), f->starts.back().ms,
                        f->starts.back().cpuMs, f->starts.back().hwmKiB / 1024);
        std::printf("\n");
        std::fflush(stdout);
    }
}

// Each round scans the three in another order, as the start-ups do: the
// first of a round runs straight after another program has ended.
void scans(Desktop& desktop, Measured& m, const Options& o)
{
    std::printf("%d scans of each, the first with five idle seconds before the press and after the stop...\n", o.scans);
    std::fflush(stdout);
    Figures* all[] = {&m.program, &m.peer, &m.floor};
    for (int i = 0; i < o.scans; ++i) {
        for (int k = 0; k < 3; ++k) {
            Figures* f = all[(i + k) % 3];
            f->scans.push_back(scanOnce(desktop, f->target, o.log, i == 0));
            if (i == 0 && f->target.hasStrip)
                f->repaints = checkRepaints(f->scans.back());
        }
        std::printf("  round %2d", i + 1);
        for (const Figures* f : all)
            std::printf("  %s %6.1f ms CPU over %4.0f ms", f->target.name.c_str(), f->scans.back().cpuMs,
                        f->scans.back().wallMs);
        std::printf("\n");
        std::fflush(stdout);
    }
    if (!o.trace.empty())
        writeTrace(m.program.firstScan(), o.trace);
}

int run(const Options& o)
{
    Desktop desktop;
    Measured m = targets(o);
    std::printf("Composing the seat plans...\n");
    std::fflush(stdout);
    m.compose = composeFigures(o.compose);
    if (!o.scanOnly)
        startUps(desktop, m, o);
    scans(desktop, m, o);
    printDetails(m);
    printTable(m);
    return 0;
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv)
{
    try {
        return bench::run(bench::parse(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "driver: %s\n", e.what());
        return 1;
    }
}
