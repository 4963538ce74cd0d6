/*
 * Sorts every pixel the server reported drawn into the main window during one scan and fills a
 * RepaintCheck. checkRepaints feeds the main window's Drawn entries to one Counter in recorded
 * order and then calls finish once; the Counter writes through a reference into that RepaintCheck,
 * so its figures are whole only after finish. Entries from the first step-shaped rectangle on
 * count as the steps', earlier ones as the press's.
 */
#include "repaints.h"

#include <cstdio>

namespace bench {

namespace {

// A frame on the screen in the main window's own pixels.
Box inMainWindow(const Scan& s, const std::optional<Box>& frame)
{
    // Screen frames move into the layout's client pixels by subtracting the main origin; without a
    // frame the empty box contains nothing.
    return frame ? Box{frame->x - s.mainOrigin.x, frame->y - s.mainOrigin.y, frame->w, frame->h} : Box{};
}

std::optional<Clock::time_point> firstStepAt(const Scan& s, double& cpuMs)
{
    // The first step-shaped rectangle in recorded order; its CPU since the press goes to the out
    // parameter, left untouched when there is none.
    for (const Drawn& d : s.drawn)
        if (d.window == kMainWindow && isStep(d.box)) {
            cpuMs = d.cpuMs - s.cpuAtPress;
            return d.when;
        }
    return std::nullopt;
}

class Counter {
public:
    Counter(const Scan& s, RepaintCheck& r)
        : s_(s), r_(r), overProgress_(inMainWindow(s, s.progressFrame)), overInfo_(inMainWindow(s, s.infoFrame)),
          count_(size_t(kClientW) * kClientH), pressCount_(count_.size()), stepsCount_(count_.size()),
          stepSeen_(kSteps, false)
    {
        firstStep_ = firstStepAt(s, r.firstStepCpuMs);
    }

    void add(const Drawn& d)
    {
        const bool byStep = firstStep_ && d.when >= *firstStep_;
        Repaints& part = byStep ? r_.steps : r_.press;
        const long elsewhereBefore = part.elsewhere;
        // Clipped to the client area so every index stays inside the count vectors.
        for (int y = std::max(0, d.box.y); y < std::min(kClientH, d.box.y + d.box.h); ++y)
            for (int x = std::max(0, d.box.x); x < std::min(kClientW, d.box.x + d.box.w); ++x)
                addPixel(x, y, d.when >= s_.lastViewable, byStep, part);
        // Whatever a step did not draw is listed with its time, to be told apart.
        const bool atButton = kButton.contains(d.box.x, d.box.y);
        // Only the rectangle's top-left corner is tested against the button and the progress
        // frame.
        if (part.elsewhere > elsewhereBefore || (!byStep && !atButton) ||
            (byStep && !isStep(d.box) && !atButton && !overProgress_.contains(d.box.x, d.box.y)))
            part.others.emplace_back(msSince(s_.press, d.when), d.box);
    }

    // Every visible pixel of the new rows must have been drawn at least once.
    void finish()
    {
        r_.stepsSeen = int(std::count(stepSeen_.begin(), stepSeen_.end(), true));
        // The total count of both halves decides whether a pixel was ever drawn.
        for (int y = kNewRows.y; y < kNewRows.y + kNewRows.h; ++y)
            for (int x = kNewRows.x; x < kNewRows.x + kNewRows.w; ++x) {
                // A window manager's frame over the strip hides its rows there,
                // and the server draws nothing where nothing shows.
                if (overInfo_.contains(x, y) || overProgress_.contains(x, y))
                    continue;
                ++r_.newRowsVisible;
                if (count_[size_t(y) * kClientW + x] == 0)
                    ++r_.newRowsMissed;
            }
    }

private:
    void addPixel(int x, int y, bool afterStop, bool byStep, Repaints& part)
    {
        const size_t i = size_t(y) * kClientW + x;
        ++count_[i];
        // Each half counts on its own, so repeated means twice within one half: a pixel the press
        // drew once and a step once is not repeated. c == 2 counts a pixel once however often it
        // is redrawn.
        const int c = ++(byStep ? stepsCount_ : pressCount_)[i];
        if (kNewRows.contains(x, y)) {
            ++part.newRows;
            if (c == 2)
                ++part.repeated;
            if (byStep)
                stepSeen_[size_t((y - kFirstNewRow) / kStepRows)] = true;
        } else if (kButton.contains(x, y)) {
            ++part.button;
        } else if (afterStop && overProgress_.contains(x, y)) {
            ++part.exposed;
        } else {
            ++part.elsewhere;
        }
    }

    const Scan& s_;
    RepaintCheck& r_;
    Box overProgress_, overInfo_;
    std::optional<Clock::time_point> firstStep_;
    std::vector<int> count_, pressCount_, stepsCount_;
    std::vector<bool> stepSeen_;
};

}  // namespace

RepaintCheck checkRepaints(const Scan& scan)
{
    RepaintCheck r;
    Counter counter(scan, r);
    for (const Drawn& d : scan.drawn)
        if (d.window == kMainWindow)
            counter.add(d);
    counter.finish();
    return r;
}

std::string describe(const Repaints& r)
{
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "new rows %ld px (%ld of them twice), button %ld px, uncovered by the progress "
                  "window leaving %ld px, elsewhere %ld px",
                  r.newRows, r.repeated, r.button, r.exposed, r.elsewhere);
    std::string out = buf;
    for (const auto& [ms, b] : r.others) {
        std::snprintf(buf, sizeof buf, "\n      at %+.1f ms: %dx%d at %d,%d", ms, b.w, b.h, b.x, b.y);
        out += buf;
    }
    return out;
}

}  // namespace bench
