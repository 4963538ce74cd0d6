#include "startup.h"

#include "process.h"

#include <stdexcept>

namespace bench {

namespace {
// Whatever Qt still does after the first frame is done by then.
constexpr auto kSettle = 500ms;
}  // namespace

Start startOnce(Desktop& desktop, const Target& target, const std::string& log)
{
    // Before each start no pink may show, so that a window left over from the
    // previous run cannot be taken for the new one.
    if (!desktop.waitUntil([&] { return !desktop.anyPink(); }, 10s))
        throw std::runtime_error("a pink window is still on the screen before a start");
    const auto t0 = Clock::now();
    Process p(target.path, log);
    if (!desktop.waitUntil([&] { return desktop.windowPainted() || !p.running(); }, 30s, 2ms) || !p.running())
        throw std::runtime_error(target.path + " did not put its window on the screen (see " + log + ")");
    Start s;
    s.ms = msSince(t0, Clock::now());
    s.cpuMs = p.cpuMs();
    s.guiCpuMs = p.mainThreadCpuMs();
    desktop.idle(kSettle);
    s.hwmKiB = p.statusKiB("VmHWM");
    s.rssKiB = p.statusKiB("VmRSS");
    s.pssKiB = p.rollupKiB("Pss");
    s.anonKiB = p.rollupKiB("Anonymous");
    p.stop();
    return s;
}

}  // namespace bench
