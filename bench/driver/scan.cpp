#include "scan.h"

#include "process.h"

#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

constexpr auto kIdleSpan = 5s;
constexpr auto kSettle = 500ms;

Idle idleSpan(Desktop& desktop, Process& p, const std::vector<Drawn>& drawn)
{
    const size_t before = drawn.size();
    const double cpu0 = p.cpuMs(), stat0 = p.statMs();
    desktop.idle(kIdleSpan);
    return {p.cpuMs() - cpu0, p.statMs() - stat0, int(drawn.size() - before)};
}

// The windows that a press brings: watched from the moment they exist, and
// the progress window followed until it has gone again.
class SideWindows {
public:
    SideWindows(Desktop& desktop, const Target& target, pid_t pid) : desktop_(desktop), target_(target), pid_(pid) {}

    bool progressGone() const { return gone_; }

    void look(Scan& r)
    {
        findNew();
        if (info_ != None && !r.infoFrame && desktop_.viewable(info_))
            r.infoFrame = desktop_.frame(info_);
        if (progress_ == None)
            return;
        if (desktop_.viewable(progress_)) {
            r.lastViewable = Clock::now();
            if (!r.progressFrame)
                r.progressFrame = desktop_.frame(progress_);
        } else if (r.progressFrame) {
            gone_ = true;
        }
    }

private:
    // Walking the window tree takes many round trips: not on every report.
    void findNew()
    {
        const bool infoMissing = info_ == None && !target_.infoTitle.empty();
        if ((progress_ != None && !infoMissing) || Clock::now() - lastLook_ < 5ms)
            return;
        lastLook_ = Clock::now();
        if (progress_ == None && (progress_ = desktop_.find(pid_, target_.progressTitle).value_or(None)) != None)
            desktop_.watch(progress_, kProgressWindow);
        if (infoMissing && (info_ = desktop_.find(pid_, target_.infoTitle).value_or(None)) != None)
            desktop_.watch(info_, kInfoWindow);
    }

    Desktop& desktop_;
    const Target& target_;
    pid_t pid_;
    Window progress_ = None, info_ = None;
    Clock::time_point lastLook_{};
    bool gone_ = false;
};

// Clicks "SCAN" and follows the scan until the progress window has gone.
void pressAndFollow(Desktop& desktop, const Target& target, Process& p, Scan& r)
{
    // The pointer goes to the button first, as a user's would; its hover look
    // is drawn before the press and is not part of the scan.
    desktop.movePointer({kClientX + kButton.x + kButton.w / 2, kClientY + kButton.y + kButton.h / 2});
    desktop.idle(300ms);
    r.drawn.clear();

    r.press = Clock::now();
    r.cpuAtPress = p.cpuMs();
    const double stat0 = p.statMs();
    desktop.click();
    SideWindows side(desktop, target, p.pid());
    while (!side.progressGone()) {
        if (Clock::now() > r.press + 30s)
            throw std::runtime_error("the progress window never went away");
        desktop.pump(1ms);
        side.look(r);
    }
    r.stop = Clock::now();
    r.cpuMs = p.cpuMs() - r.cpuAtPress;
    r.statMs = p.statMs() - stat0;
    r.wallMs = msSince(r.press, r.stop);
}

}  // namespace

Scan scanOnce(Desktop& desktop, const Target& target, const std::string& log, bool idle)
{
    if (!desktop.waitUntil([&] { return !desktop.anyPink(); }, 10s))
        throw std::runtime_error("a pink window is still on the screen before the scan");
    Process p(target.path, log, target.scanArgument);
    if (!desktop.waitUntil([&] { return desktop.windowPainted() || !p.running(); }, 30s, 2ms) || !p.running())
        throw std::runtime_error(target.path + " did not put its window on the screen");
    const auto main = desktop.find(p.pid(), target.title);
    if (!main)
        throw std::runtime_error("no window titled \"" + target.title + "\"");

    Scan r;
    r.mainOrigin = desktop.origin(*main);
    desktop.setWatcher([&](int tag, Box b) { r.drawn.push_back({Clock::now(), tag, b, p.cpuMs()}); });
    desktop.watch(*main, kMainWindow);
    desktop.idle(1s);
    if (idle)
        r.idleBefore = idleSpan(desktop, p, r.drawn);

    pressAndFollow(desktop, target, p, r);
    // The last step's rows reach the screen just after the progress window
    // has gone; the settle takes them in.
    desktop.idle(kSettle);
    if (idle) {
        const std::vector<Drawn> scanDrawn = r.drawn;
        r.idleAfter = idleSpan(desktop, p, r.drawn);
        r.drawn = scanDrawn;
    }
    p.stop();
    desktop.setWatcher({});
    desktop.forgetWatched();
    return r;
}

void writeTrace(const Scan& s, const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return;
    std::fprintf(f, "# stop at %.1f ms; window: 0 main, 1 progress, 2 information\n", s.wallMs);
    std::fprintf(f, "# ms-from-press window x y w h cpu-ms-from-press\n");
    for (const Drawn& d : s.drawn)
        std::fprintf(f, "%.1f %d %d %d %d %d %.3f\n", msSince(s.press, d.when), d.window, d.box.x, d.box.y, d.box.w,
                     d.box.h, d.cpuMs - s.cpuAtPress);
    std::fclose(f);
}

}  // namespace bench
