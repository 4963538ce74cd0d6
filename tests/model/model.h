#pragma once

// A reference model of what a user can observe of the program, written from
// what the program is meant to do, not from the code under test. It knows
// nothing of Qt or of the toolkit: it only says what each event must lead to.

#include <cmath>
#include <cstdint>
#include <string>

namespace model {

// Sizes are held in whole pixels of 15 twips. The toolkit layer
// refuses a height above 32767 pixels (X11's 16-bit sizes) with a failure.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kMaxPixels = 32767;

// The constants of the scan step.
inline constexpr int kGrowthTwips = 80;
inline constexpr int kStopTwips = 8260;
inline constexpr int kBarMax = 100;  // range 0..100, a write above fails

// porr starts 240 twips (16 pixels) tall.
inline constexpr int kStartPixels = 16;

// 80 twips are 5 1/3 pixels; held in whole pixels they read back as 75 twips
// (5 pixels) whether the toolkit takes the nearest pixel or the one below.
inline constexpr int kGrowthPixels = 5;

struct SideWindow {
    bool loaded = false;
    bool visible = false;
};

// What the user can see, and what decides what can happen next.
struct State {
    // Instance slots are process-wide and never emptied.
    bool form2Created = false;
    bool form3Created = false;

    // Form1: created, loaded and shown by the start-up.
    bool form1Loaded = true;  // loaded means visible: nothing hides Form1
    int stripPixels = kStartPixels;
    bool scanTimer = false;  // off until "SCAN"

    // Form2: Label1 is "SEX" (0) or the fixed address of that number (1..5).
    SideWindow form2;
    bool refreshTimer = false;
    int label1 = 0;
    std::int64_t counter = 1;

    // Form3
    SideWindow form3;
    int bar = 0;
    std::string frameCaption;

    int stripTwips() const { return stripPixels * kTwipsPerPixel; }
};

// What an event did inside, for the coverage report; not compared.
struct Effect {
    bool created2 = false, created3 = false;
    bool reloaded2 = false, reloaded3 = false;  // loaded again after a close
    bool growRefused = false;                   // statement 1 failed (the cap)
    bool stopped = false;                       // statement 2 passed
    bool barRefused = false;                    // statement 3 failed (above 100)
    int roll = 0;
};

// Loading applies the window description: hidden, with
// the starting values; Form2's refresh timer starts on.
inline void loadForm2(State& s)
{
    s.form2 = {.loaded = true, .visible = false};
    s.refreshTimer = true;
    s.label1 = 0;
    s.counter = 1;
}

inline void loadForm3(State& s)
{
    s.form3 = {.loaded = true, .visible = false};
    s.bar = 0;
    s.frameCaption.clear();
}

// A reference through the accessor creates the instance on first
// use and loads a window that is not loaded, hidden.
inline void referForm2(State& s, Effect& e)
{
    if (!s.form2Created) {
        s.form2Created = true;
        e.created2 = true;
    } else if (!s.form2.loaded) {
        e.reloaded2 = true;
    }
    if (!s.form2.loaded)
        loadForm2(s);
}

inline void referForm3(State& s, Effect& e)
{
    if (!s.form3Created) {
        s.form3Created = true;
        e.created3 = true;
    } else if (!s.form3.loaded) {
        e.reloaded3 = true;
    }
    if (!s.form3.loaded)
        loadForm3(s);
}

// --- What can happen, and when: what a user and the event loop can do.

inline bool canPressScan(const State& s) { return s.form1Loaded; }
inline bool canScanTick(const State& s) { return s.form1Loaded && s.scanTimer; }
inline bool canRefreshTick(const State& s) { return s.form2.loaded && s.refreshTimer; }
inline bool canCloseForm1(const State& s) { return s.form1Loaded; }
inline bool canCloseForm2(const State& s) { return s.form2.visible; }
inline bool canCloseForm3(const State& s) { return s.form3.visible; }

// The Click of Command1: timer on, show Form2, show Form3. It
// resets nothing.
inline Effect pressScan(State& s)
{
    Effect e;
    s.scanTimer = true;
    referForm2(s, e);
    s.form2.visible = true;
    referForm3(s, e);
    s.form3.visible = true;
    return e;
}

// The scan step. The trap ends the tick at the first failure;
// what was written before it stands.
inline Effect scanTick(State& s)
{
    Effect e;
    // 1. Grow the strip.
    const int grown = s.stripPixels + kGrowthPixels;
    if (grown > kMaxPixels) {
        e.growRefused = true;
        return e;
    }
    s.stripPixels = grown;
    // 2. Stop test on the height read back, strictly greater.
    if (s.stripTwips() > kStopTwips) {
        e.stopped = true;
        s.scanTimer = false;
        referForm2(s, e);
        s.refreshTimer = false;
        referForm3(s, e);
        s.form3.visible = false;
    }
    // 3. Advance the bar; a value above 100 is refused.
    referForm3(s, e);
    if (s.bar + 1 > kBarMax) {
        e.barRefused = true;
        return e;
    }
    s.bar += 1;
    // 4. The percentage, the bar's value read again.
    referForm3(s, e);
    s.frameCaption = std::to_string(s.bar) + "%";
    return e;
}

// One refresh with the draw u: roll = floor(u * 6 + 1) in double
// precision; 1..5 shows that address, 6 leaves Label1; the counter adds 99.
inline Effect refreshTick(State& s, float u)
{
    Effect e;
    const double roll = std::floor(double(u) * 6.0 + 1.0);
    e.roll = int(roll);
    if (roll >= 1 && roll <= 5)
        s.label1 = int(roll);
    s.counter += 99;
    return e;
}

// Closing unloads that window alone; its timer goes with it.
inline Effect closeForm1(State& s)
{
    s.form1Loaded = false;
    s.scanTimer = false;
    return {};
}

inline Effect closeForm2(State& s)
{
    s.form2 = {};
    s.refreshTimer = false;
    return {};
}

inline Effect closeForm3(State& s)
{
    s.form3 = {};
    return {};
}

}  // namespace model
