#pragma once

// The main window as the driver looks at it, in client-area pixels. The
// program, the peer and the floor all put it at the same place.

namespace bench {

struct Point {
    int x, y;
};

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

constexpr int kClientX = 172, kClientY = 98, kClientW = 785, kClientH = 611;
constexpr unsigned long kPink = 0xFF80FF;
constexpr Point kPinkRight{781, 300};   // the band right of the backdrop
constexpr Point kPinkBottom{100, 606};  // the band below it, left of the button

constexpr Box kButton{320, 584, 457, 25};
// The strip starts 16 rows tall and ends 551 rows tall after 107 steps of 5
// rows: the rows it uncovers are 32..566, across its 439 columns.
constexpr int kStripX = 328, kStripW = 439, kFirstNewRow = 32, kStepRows = 5, kSteps = 107;
constexpr Box kNewRows{kStripX, kFirstNewRow, kStripW, kStepRows* kSteps};

// A rectangle that only a step can have drawn: inside the rows the strip
// uncovers, and no taller than a few steps that reached the screen together.
inline bool isStep(const Box& b)
{
    return b.x >= kNewRows.x && b.x + b.w <= kNewRows.x + kNewRows.w && b.y >= kNewRows.y &&
           b.y + b.h <= kNewRows.y + kNewRows.h && b.h <= 10 * kStepRows;
}

}  // namespace bench
