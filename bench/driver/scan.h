#pragma once

#include "desktop.h"
#include "target.h"

#include <optional>
#include <string>
#include <vector>

namespace bench {

enum WindowTag { kMainWindow, kProgressWindow, kInfoWindow };

// One rectangle that the server reported drawn into a watched window.
struct Drawn {
    Clock::time_point when;
    int window = kMainWindow;  // a WindowTag
    Box box;                   // in the window's own pixels
    double cpuMs = 0;          // the program's CPU clock as the driver took the report in
};

// A span in which nothing is pressed and no timer of the program runs.
struct Idle {
    double cpuMs = 0, statMs = 0;
    int repaints = 0;
};

// A whole scan: "SCAN" clicked through XTEST, followed until the progress
// window has gone, and half a second on for the last rows to reach the
// desktop.
struct Scan {
    std::optional<Idle> idleBefore, idleAfter;
    Clock::time_point press, stop;
    Clock::time_point lastViewable;            // the last look that still found the progress window on the screen
    double wallMs = 0, cpuMs = 0, statMs = 0;  // press to stop
    double cpuAtPress = 0;
    std::vector<Drawn> drawn;  // from the press on
    Point mainOrigin{};
    std::optional<Box> progressFrame, infoFrame;  // the window manager's frames, on the screen
};

// With `idle`, five seconds before the press and after the stop are measured too.
Scan scanOnce(Desktop& desktop, const Target& target, const std::string& log, bool idle);

// Every rectangle of the scan with its time from the press, to see which
// event drew it.
void writeTrace(const Scan& scan, const std::string& path);

}  // namespace bench
