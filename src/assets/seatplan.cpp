// The seat plan of Picture1 and porr, composed pixel by pixel at start-up.
//
// Both versions come from one drawing routine so that they cannot drift
// apart: the strip shows the green version over the dark red one and any
// difference outside the seat marks (and V1..V3's outlines) would show as a
// seam while it grows.

#include "pictures.h"
#include "planfont.h"

#include <QList>

#include <algorithm>
#include <array>
#include <string_view>

namespace assets {

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 552;

// The plan's only colours, as indexes into its colour table. One byte a pixel
// instead of four: a new page costs far more at start-up than drawing does.
enum Ink : uchar { kGround, kPanel, kLine, kCounter, kDarkRed, kGreen, kScannedOutline, kInks };

const QList<QRgb>& colourTable()
{
    static const QList<QRgb> table = [] {
        QList<QRgb> t(kInks);
        t[kGround] = qRgb(192, 192, 192);
        t[kPanel] = qRgb(170, 170, 170);
        t[kLine] = qRgb(0, 0, 0);
        t[kCounter] = qRgb(255, 255, 255);
        t[kDarkRed] = qRgb(128, 0, 0);
        t[kGreen] = qRgb(0, 192, 0);
        t[kScannedOutline] = qRgb(20, 20, 20);
        return t;
    }();
    return table;
}

// Writes straight into the image's scan lines: QPainter would be far slower
// for several thousand tiny rectangles and might smooth the lettering.
class Canvas {
public:
    explicit Canvas(QImage& image) : bits_(image.bits()), stride_(image.bytesPerLine()) {}

    void fill(int x, int y, int w, int h, Ink ink)
    {
        for (int row = y; row < y + h; ++row)
            std::fill_n(line(row) + x, w, ink);
    }
    void set(int x, int y, Ink ink) { line(y)[x] = ink; }

private:
    uchar* line(int y) { return bits_ + y * stride_; }

    uchar* bits_;
    qsizetype stride_;
};

// A seat table (two lines of 33 marks, 166 × 13) or, upright, a seat column
// (two halves of 33 marks, 13 × 166). x0, y0 is its top-left pixel.
struct Unit {
    int x0;
    int y0;
    bool upright;

    int width() const { return upright ? kUnitDepth : kUnitLength; }
    int height() const { return upright ? kUnitLength : kUnitDepth; }

    static constexpr int kUnitLength = 166;
    static constexpr int kUnitDepth = 13;
    static constexpr int kSeatsPerLine = 33;
};

struct Rect {
    int x, y, w, h;
};

// `line` is 0 for a table's upper line or a column's left half, 1 for the
// lower line or right half; `seat` counts from 1, from the left in a table
// and from the top in a column.
constexpr Rect markRect(const Unit& u, int line, int seat)
{
    if (u.upright)
        return {u.x0 + 1 + 6 * line, u.y0 + 5 * seat - 4, 5, 4};
    return {u.x0 + 5 * seat - 4, u.y0 + 1 + 6 * line, 4, 5};
}

enum Side { Left, Right };

// Row 30 lies at the top and row 1 next to the stage; rows come in three
// groups of ten with a wider gap between the groups.
constexpr Unit mainTable(int row, Side side)
{
    const int fromTop = 30 - row;
    return {side == Left ? 76 : 255, 32 + 170 * (fromTop / 10) + 16 * (fromTop % 10), false};
}

enum Column { V1, V2, V3, S1, S2, S3 };

constexpr Unit seatColumn(Column c)
{
    const int index = int(c);
    return {16 + 16 * (index % 3), index < 3 ? 23 : 202, true};
}

constexpr Rect kPanels[] = {{13, 19, 52, 174}, {13, 198, 52, 174}};

struct Mark {
    Unit unit;
    int line;
    int seat;
};

constexpr int kUpper = 0, kLower = 1;
constexpr int kLeftHalf = 0, kRightHalf = 1;

// The seats that the scan does not flag: they stay dark red in the green plan.
// clang-format off
constexpr Mark kUnflagged[] = {
    {mainTable(29, Left), kUpper, 5},
    {mainTable(27, Right), kUpper, 14},
    {seatColumn(V2), kLeftHalf, 13},
    {mainTable(24, Left), kLower, 21},
    {seatColumn(V1), kLeftHalf, 32},
    {seatColumn(V1), kLeftHalf, 33},
    {seatColumn(V1), kRightHalf, 33},
    {mainTable(18, Right), kUpper, 7},
    {seatColumn(S3), kRightHalf, 8},
    {mainTable(18, Left), kLower, 20},
    {mainTable(18, Left), kLower, 26},
    {seatColumn(S1), kLeftHalf, 13},
    {seatColumn(S3), kLeftHalf, 18},
    {mainTable(14, Left), kUpper, 18},
    {seatColumn(S1), kLeftHalf, 24},
    {mainTable(12, Right), kUpper, 20},
    {mainTable(6, Left), kLower, 17},
    {mainTable(3, Right), kUpper, 11},
    {mainTable(3, Right), kUpper, 14},
    {mainTable(1, Left), kUpper, 2},
    {mainTable(1, Left), kUpper, 6},
    {mainTable(1, Left), kLower, 3},
};
// clang-format on

void fill(Canvas& c, const Rect& r, Ink ink) { c.fill(r.x, r.y, r.w, r.h, ink); }

void drawUnit(Canvas& c, const Unit& u, Ink mark)
{
    c.fill(u.x0, u.y0, u.width(), u.height(), kLine);
    for (int line = 0; line < 2; ++line)
        for (int seat = 1; seat <= Unit::kSeatsPerLine; ++seat)
            fill(c, markRect(u, line, seat), mark);
}

void drawOutline(Canvas& c, const Unit& u, Ink ink)
{
    const int w = u.width(), h = u.height();
    c.fill(u.x0, u.y0, w, 1, ink);
    c.fill(u.x0, u.y0 + h - 1, w, 1, ink);
    c.fill(u.x0, u.y0 + 1, 1, h - 2, ink);
    c.fill(u.x0 + w - 1, u.y0 + 1, 1, h - 2, ink);
}

// Across: read left to right, origin at the left end of the capitals' top
// row. Upward: turned a quarter anticlockwise, read bottom to top, origin at
// the capitals' left column and the text's bottom row.
enum class Direction { Across, Upward };

struct Text {
    std::string_view text;
    Direction direction;
    int x;
    int y;
    // Same length as `text`; a non-blank character paints that letter's
    // counters white.
    std::string_view whiteCounters = {};
};

constexpr Text kLabels[] = {
    {"V1", Direction::Upward, 19, 15},
    {"V2", Direction::Upward, 35, 15},
    {"V3", Direction::Upward, 51, 15},
    {"VIP/CREW AREA", Direction::Upward, 3, 151, "  P  R   AR A"},
    {"SCENE AREA", Direction::Upward, 3, 319},
    {"S1", Direction::Upward, 19, 386},
    {"S2", Direction::Upward, 35, 386},
    {"S3", Direction::Upward, 51, 386},
    {"STAGE / BIGSCREEN", Direction::Across, 196, 541, "  A              "},
};

// Calls paint(x, y) for every pixel of `text` whose glyph cell holds `kind`
// ('#' for ink, 'o' for a counter), the counters only of the marked letters.
template <class Paint>
void forEachPixel(const Text& t, char kind, Paint paint)
{
    int pen = 0;
    for (std::size_t i = 0; i < t.text.size(); ++i) {
        const planfont::Glyph& g = planfont::glyph(t.text[i]);
        const bool wanted = kind == '#' || (i < t.whiteCounters.size() && t.whiteCounters[i] != ' ');
        if (wanted) {
            for (int row = 0; row < int(g.rows.size()); ++row) {
                const std::string_view cells = g.rows[row];
                for (int col = 0; col < int(cells.size()); ++col) {
                    if (cells[col] != kind)
                        continue;
                    const int down = g.top + row, along = pen + col;
                    if (t.direction == Direction::Across)
                        paint(t.x + along, t.y + down);
                    else
                        paint(t.x + down, t.y - along);
                }
            }
        }
        pen += g.width() + planfont::kGap;
    }
}

// Each row's number sits right of its right table, centred on column 431.
// The lower ten numbers sit one pixel lower in their rows than the others.
Text rowNumber(int row, std::array<char, 3>& digits)
{
    const int n = row >= 10 ? 2 : 1;
    digits = {char(row >= 10 ? '0' + row / 10 : '0' + row), char('0' + row % 10), 0};
    const std::string_view text(digits.data(), n);
    const int y0 = mainTable(row, Right).y0;
    return {text, Direction::Across, 431 - (planfont::advance(text) - 1) / 2, y0 + (row >= 11 ? 3 : 4)};
}

template <class Paint>
void forEachTextPixel(char kind, Paint paint)
{
    for (const Text& t : kLabels)
        forEachPixel(t, kind, paint);
    std::array<char, 3> digits;
    for (int row = 1; row <= 30; ++row)
        forEachPixel(rowNumber(row, digits), kind, paint);
}

}  // namespace

void composeSeatPlan(SeatPlan plan, QImage& image)
{
    if (image.size() != QSize(kWidth, kHeight) || image.format() != QImage::Format_Indexed8)
        image = QImage(kWidth, kHeight, QImage::Format_Indexed8);
    image.setColorTable(colourTable());
    Canvas c(image);
    const bool green = plan == SeatPlan::Green;

    c.fill(0, 0, kWidth, kHeight, kGround);
    for (const Rect& p : kPanels)
        fill(c, p, kPanel);

    const Ink mark = green ? kGreen : kDarkRed;
    for (int row = 1; row <= 30; ++row) {
        drawUnit(c, mainTable(row, Left), mark);
        drawUnit(c, mainTable(row, Right), mark);
    }
    for (Column col : {V1, V2, V3, S1, S2, S3})
        drawUnit(c, seatColumn(col), mark);
    if (green) {
        for (const Mark& m : kUnflagged)
            fill(c, markRect(m.unit, m.line, m.seat), kDarkRed);
        for (Column col : {V1, V2, V3})
            drawOutline(c, seatColumn(col), kScannedOutline);
    }

    forEachTextPixel('#', [&c](int x, int y) { c.set(x, y, kLine); });
    forEachTextPixel('o', [&c](int x, int y) { c.set(x, y, kCounter); });
}

}  // namespace assets
