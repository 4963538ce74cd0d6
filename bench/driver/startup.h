#pragma once

#include "desktop.h"
#include "target.h"

#include <string>

namespace bench {

// One start of a program: from just before the fork, which takes in the exec
// and the dynamic loader, until its main window's own background shows on
// the screen; then its memory once it has settled.
struct Start {
    double ms = 0;
    double cpuMs = 0;     // CPU time up to that moment, every thread
    double guiCpuMs = 0;  // of it, the main thread's
    double hwmKiB = 0;    // peak resident set (VmHWM)
    double rssKiB = 0;    // resident set once settled
    double pssKiB = 0;    // proportional set size once settled: shared pages divided among their users
    double anonKiB = 0;   // anonymous memory once settled: what no file backs
};

Start startOnce(Desktop& desktop, const Target& target, const std::string& log);

}  // namespace bench
