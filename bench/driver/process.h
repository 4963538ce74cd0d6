#pragma once

#include <sys/types.h>
#include <time.h>

#include <string>

namespace bench {

// A program under measurement: started at construction, stopped at the end.
class Process {
public:
    // Its stdout and stderr are appended to `log`.
    Process(const std::string& path, const std::string& log, const std::string& argument = {});
    ~Process() { stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    void stop();

    // Milliseconds of CPU time, every thread, user and system, in
    // nanoseconds' resolution.
    double cpuMs() const;
    // utime + stime from /proc, in milliseconds: the same in 10 ms ticks, a
    // check on the figure above.
    double statMs() const;
    // Milliseconds on a CPU of the main thread alone, the GUI thread of a Qt
    // program: what work moved to other threads no longer adds to.
    double mainThreadCpuMs() const;
    // A "Field: N kB" line of /proc/<pid>/status or /proc/<pid>/smaps_rollup.
    double statusKiB(const std::string& field) const { return procKiB("status", field); }
    double rollupKiB(const std::string& field) const { return procKiB("smaps_rollup", field); }

private:
    double procKiB(const std::string& file, const std::string& field) const;

    pid_t pid_ = -1;
    clockid_t cpuClock_{};
    bool reaped_ = false;
};

}  // namespace bench
