/*
 * Tests for the dark red and green seat plans and for composeSeatPlan, which fills a buffer with
 * either one. They check the format and seven-colour table, exact colour counts, and that the
 * plans differ only in marks turned green and three outlines turned dark grey. They also check the
 * grid of seat tables and side columns, the seats the green plan keeps dark red, where text ink
 * lies, and that composing overwrites any starting buffer.
 */
#include "pictures.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Both plans' tables hold all seven colours, though the dark red plan's pixels use only five of
// them.
constexpr QRgb kGround = qRgb(192, 192, 192);
constexpr QRgb kPanel = qRgb(170, 170, 170);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kDark20 = qRgb(20, 20, 20);
constexpr QRgb kDarkRed = qRgb(128, 0, 0);
constexpr QRgb kGreen = qRgb(0, 192, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// Alpha is forced to 255 so equality with the constants holds.
QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xff000000u; }

std::map<QRgb, int> countColours(const QImage& img)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++counts[at(img, x, y)];
    return counts;
}

// The bounding box of black pixels inside `area`.
QRect inkSpan(const QImage& img, const QRect& area)
{
    // A null QRect united with a pixel gives that pixel, so an area without black returns a null
    // rect.
    QRect span;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (at(img, x, y) == kBlack)
                span |= QRect(x, y, 1, 1);
    return span;
}

// Counts black pixels in `area`, both edges included.
int inkCount(const QImage& img, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += at(img, x, y) == kBlack;
    return n;
}

// Corners are inclusive: span(16, 419, ...) is 404 wide.
QRect span(int x1, int x2, int y1, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); }

// y0 of row r's two seat tables: row 30 at the top, rows in groups of ten.
int rowTop(int row) { return 32 + 170 * ((30 - row) / 10) + 16 * ((30 - row) % 10); }

// Pairs each plan's accessor with the enum value composeSeatPlan takes.
struct Plan {
    const char* name;
    const QImage& (*image)();
    assets::SeatPlan which;
};
const Plan kPlans[] = {{"dark red", assets::darkRedPlan, assets::SeatPlan::DarkRed},
                       {"green", assets::greenPlan, assets::SeatPlan::Green}};

// 440 bytes a line: one byte a pixel, and 440 is already a multiple of 4.
TEST(SeatPlan, BothPlansAre440By552OneByteAPixel)
{
    const std::set<QRgb> colours = {kGround, kPanel, kBlack, kDark20, kDarkRed, kGreen, kWhite};
    for (const Plan& p : kPlans) {
        const QImage& img = p.image();
        EXPECT_EQ(img.size(), QSize(440, 552)) << p.name;
        EXPECT_EQ(img.format(), QImage::Format_Indexed8) << p.name;
        EXPECT_EQ(img.bytesPerLine(), 440) << p.name;
        const QList<QRgb> table = img.colorTable();
        EXPECT_EQ(table.size(), 7) << p.name;
        EXPECT_EQ(std::set<QRgb>(table.begin(), table.end()), colours) << p.name;
    }
}

TEST(SeatPlan, ColourCountsAreExact)
{
    // 87120 = 66 units × 66 marks × 20 pixels, and the totals add to 440 × 552 = 242880.
    const std::map<QRgb, int> darkRed = {
        {kGround, 93192}, {kPanel, 5148}, {kBlack, 57400}, {kDarkRed, 87120}, {kWhite, 20}};
    // 440 dark red pixels are 22 kept marks of 20; 1062 dark grey pixels are 3 outlines of 2 × 13
    // + 2 × 166 - 4 = 354.
    const std::map<QRgb, int> green = {{kGround, 93192}, {kPanel, 5148},  {kBlack, 56338}, {kDark20, 1062},
                                       {kDarkRed, 440},  {kGreen, 86680}, {kWhite, 20}};
    EXPECT_EQ(countColours(assets::darkRedPlan()), darkRed);
    EXPECT_EQ(countColours(assets::greenPlan()), green);
}

TEST(SeatPlan, PlansDifferOnlyInMarksAndTheScannedOutlines)
{
    const QImage& red = assets::darkRedPlan();
    const QImage& green = assets::greenPlan();
    int marks = 0, outlines = 0, other = 0;
    QRect differing;
    for (int y = 0; y < 552; ++y) {
        for (int x = 0; x < 440; ++x) {
            const QRgb a = at(red, x, y), b = at(green, x, y);
            if (a == b)
                continue;
            differing |= QRect(x, y, 1, 1);
            // Every differing pixel must be a mark turned green or an outline turned dark grey.
            if (a == kDarkRed && b == kGreen)
                ++marks;
            else if (a == kBlack && b == kDark20)
                ++outlines;
            else
                ++other;
        }
    }
    EXPECT_EQ(marks, 86680);
    EXPECT_EQ(outlines, 1062);
    EXPECT_EQ(other, 0);
    // The box runs from the side columns' left outline at 16 and their top at 23 to the last mark
    // pixels of the right tables (419) and of row 1 (527).
    EXPECT_EQ(differing, span(16, 419, 23, 527));
}

TEST(SeatPlan, RowsAboveTheFirstSeatsAreTheSameInBothPlans)
{
    // The strip starts 16 rows tall; nothing it shows at first may differ.
    const QImage& red = assets::darkRedPlan();
    const QImage& green = assets::greenPlan();
    // The first seat outlines begin at y = 23, so rows 0 to 22 must match.
    for (int y = 0; y <= 22; ++y)
        for (int x = 0; x < 440; ++x)
            ASSERT_EQ(at(red, x, y), at(green, x, y)) << x << "," << y;
}

TEST(SeatPlan, MarginsAreGround)
{
    // Includes the last column and row, which the strip never shows.
    for (const Plan& p : kPlans) {
        const QImage& img = p.image();
        for (int y = 0; y < 552; ++y)
            for (int x : {0, 1, 438, 439})
                ASSERT_EQ(at(img, x, y), kGround) << p.name << " " << x << "," << y;
        for (int y : {0, 1, 2, 3, 549, 550, 551})
            for (int x = 0; x < 440; ++x)
                ASSERT_EQ(at(img, x, y), kGround) << p.name << " " << x << "," << y;
    }
}

// Every seat table and seat column: a block in line colour whose 66 marks
// (4 x 5 in a table, 5 x 4 in a column) sit on a 5-pixel pitch.
struct Unit {
    int x0, y0;
    bool upright;
};

std::vector<Unit> allUnits()
{
    std::vector<Unit> units;
    for (int row = 1; row <= 30; ++row) {
        // Tables sit at x 76 and 255. rowTop gives 32 for row 30, 176 for row 21, 202 for row 20
        // and 516 for row 1: 16 apart within a group of ten and 170 across groups.
        units.push_back({76, rowTop(row), false});
        units.push_back({255, rowTop(row), false});
    }
    // Six upright columns, three across at x 16, 32 and 48, and two down at y 23 and 202.
    for (int x0 : {16, 32, 48})
        for (int y0 : {23, 202})
            units.push_back({x0, y0, true});
    return units;
}

bool inMark(const Unit& u, int dx, int dy)
{
    // `along` runs the unit's 166-pixel length and `across` its 13-pixel width.
    const int along = u.upright ? dy : dx, across = u.upright ? dx : dy;
    // Along 1 to 164, except multiples of 5, gives 33 runs of 4; across 1 to 5 and 7 to 11 gives 2
    // runs of 5.
    return along % 5 != 0 && along < 165 && across != 0 && across != 6 && across != 12;
}

TEST(SeatPlan, DarkRedPlanHasEverySeatOfTheGrid)
{
    const QImage& img = assets::darkRedPlan();
    for (const Unit& u : allUnits()) {
        // A column is 13 wide and 166 high; a table is the same turned on its side.
        const int w = u.upright ? 13 : 166, h = u.upright ? 166 : 13;
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx)
                ASSERT_EQ(at(img, u.x0 + dx, u.y0 + dy), inMark(u, dx, dy) ? kDarkRed : kBlack)
                    << "unit at " << u.x0 << "," << u.y0 << " offset " << dx << "," << dy;
    }
}

TEST(SeatPlan, PanelsSurroundTheSideColumns)
{
    for (const Plan& p : kPlans) {
        int panel = 0;
        // Two panels, each 52 × 174, beside the side columns.
        for (const QRect& r : {span(13, 64, 19, 192), span(13, 64, 198, 371)})
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    panel += at(p.image(), x, y) == kPanel;
        EXPECT_EQ(panel, 5148) << p.name;  // every panel pixel lies inside the two panels
    }
}

TEST(SeatPlan, GreenPlanKeepsTwentyTwoSeatsDarkRed)
{
    struct Kept {
        int x, y;
        bool inColumn;  // 5 x 4 marks in the side columns, 4 x 5 in the tables
    };
    // Each entry is a mark's top-left. {97, 49} lies in row 29's left table (x0 76, y0 48) at
    // along 21 to 24 and across 1 to 5.
    const Kept kept[] = {
        {97, 49, false},   {321, 81, false},  {33, 84, true},    {177, 135, false}, {17, 179, true},
        {17, 184, true},   {23, 184, true},   {286, 235, false}, {55, 238, true},   {172, 241, false},
        {202, 241, false}, {17, 263, true},   {49, 288, true},   {162, 299, false}, {17, 318, true},
        {351, 331, false}, {157, 443, false}, {306, 485, false}, {321, 485, false}, {82, 517, false},
        {102, 517, false}, {87, 523, false},
    };
    const QImage& img = assets::greenPlan();
    QImage expected(440, 552, QImage::Format_RGB32);
    // Zero-filled, so only the marks set below read as dark red.
    expected.fill(0);
    for (const Kept& k : kept) {
        const QRect mark(k.x, k.y, k.inColumn ? 5 : 4, k.inColumn ? 4 : 5);
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x)
                expected.setPixel(x, y, kDarkRed);
    }
    for (int y = 0; y < 552; ++y)
        for (int x = 0; x < 440; ++x)
            ASSERT_EQ(at(img, x, y) == kDarkRed, at(expected, x, y) == kDarkRed) << x << "," << y;
}

TEST(SeatPlan, ScannedOutlinesAreTheBordersOfV1ToV3)
{
    const QImage& img = assets::greenPlan();
    for (int x0 : {16, 32, 48}) {
        for (int dy = 0; dy < 166; ++dy)
            for (int dx = 0; dx < 13; ++dx) {
                // The border is the outermost ring of the 13 × 166 column; inside it no pixel may
                // be dark grey.
                const bool border = dx == 0 || dx == 12 || dy == 0 || dy == 165;
                if (border)
                    ASSERT_EQ(at(img, x0 + dx, 23 + dy), kDark20) << x0 + dx << "," << 23 + dy;
                else
                    ASSERT_NE(at(img, x0 + dx, 23 + dy), kDark20) << x0 + dx << "," << 23 + dy;
            }
    }
}

struct TextCase {
    const char* text;
    QRect searchArea;  // holds this text's ink and nothing else in black
    // The exact bounding box of the ink, for both plans.
    QRect inkSpan;
};

// Makes gtest print the label text when a case fails.
void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class TextSpan : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextSpan, InkSpansItsPlace)
{
    const TextCase& c = GetParam();
    for (const Plan& p : kPlans)
        EXPECT_EQ(inkSpan(p.image(), c.searchArea), c.inkSpan) << p.name;
}

INSTANTIATE_TEST_SUITE_P(Labels, TextSpan,
                         ::testing::Values(TextCase{"V1", span(14, 29, 0, 18), span(19, 25, 4, 15)},
                                           TextCase{"V2", span(30, 45, 0, 18), span(35, 41, 4, 15)},
                                           TextCase{"V3", span(46, 61, 0, 18), span(51, 57, 4, 15)},
                                           TextCase{"VIP/CREW AREA", span(0, 12, 0, 195), span(2, 10, 67, 151)},
                                           TextCase{"SCENE AREA", span(0, 12, 196, 551), span(3, 9, 257, 319)},
                                           TextCase{"S1", span(14, 29, 372, 400), span(19, 25, 375, 386)},
                                           TextCase{"S2", span(30, 45, 372, 400), span(35, 41, 375, 386)},
                                           TextCase{"S3", span(46, 61, 372, 400), span(51, 57, 375, 386)},
                                           TextCase{"STAGE / BIGSCREEN", span(0, 439, 529, 551),
                                                    span(196, 298, 540, 548)}),
                         [](const auto& info) {
                             // Builds the case name from letters and digits only, so "VIP/CREW
                             // AREA" becomes VIPCREWAREA.
                             std::string name;
                             for (const char* s = info.param.text; *s; ++s)
                                 if (std::isalnum(static_cast<unsigned char>(*s)))
                                     name += *s;
                             return name;
                         });

TEST(SeatPlan, OnlyTheSlashesReachBeyondTheCapitals)
{
    // Capitals are 7 pixels high; the slash sticks out one pixel at each end.
    const QImage& img = assets::darkRedPlan();
    // Rows 541 to 547 hold the 7-pixel capitals, spanning 196 to 298.
    EXPECT_EQ(inkSpan(img, span(0, 439, 541, 547)), span(196, 298, 541, 547));
    for (int y : {540, 548}) {
        // The slash alone reaches rows 540 and 548, with one or two ink pixels on each.
        const int n = inkCount(img, span(0, 439, y, y));
        EXPECT_GE(n, 1) << y;
        EXPECT_LE(n, 2) << y;
    }
    // The sideways capitals span x 3 to 9; the slash reaches x 2 and 10.
    EXPECT_EQ(inkSpan(img, span(3, 9, 0, 195)), span(3, 9, 67, 151));
    for (int x : {2, 10}) {
        const int n = inkCount(img, span(x, x, 0, 195));
        EXPECT_GE(n, 1) << x;
        EXPECT_LE(n, 2) << x;
    }
    // SCENE AREA has no slash, so x 2 and 10 hold no ink there.
    EXPECT_EQ(inkCount(img, span(2, 2, 196, 551)) + inkCount(img, span(10, 10, 196, 551)), 0);
}

TEST(SeatPlan, RowNumbersSitRightOfTheirRows)
{
    for (const Plan& p : kPlans) {
        for (int row = 1; row <= 30; ++row) {
            const int y0 = rowTop(row);
            const QRect ink = inkSpan(p.image(), span(421, 439, y0, y0 + 12));
            // Rows 11 to 30 put their 7-pixel number 3 below y0; rows 1 to 10 put it 4 below.
            const int top = row >= 11 ? y0 + 3 : y0 + 4;
            EXPECT_EQ(ink.top(), top) << p.name << " row " << row;
            EXPECT_EQ(ink.bottom(), top + 6) << p.name << " row " << row;
            EXPECT_GE(ink.left(), 426) << p.name << " row " << row;
            EXPECT_LE(ink.right(), 437) << p.name << " row " << row;
            // Left plus right equal to 862 keeps each number centred on x 431.
            EXPECT_EQ(ink.left() + ink.right(), 2 * 431) << p.name << " row " << row;
        }
    }
}

TEST(SeatPlan, WhiteCountersAreEnclosedInTheirLetters)
{
    const QImage& img = assets::greenPlan();
    int inVipCrew = 0, inStage = 0;
    for (int y = 0; y < 552; ++y) {
        for (int x = 0; x < 440; ++x) {
            if (at(img, x, y) != kWhite)
                continue;
            inVipCrew += span(2, 10, 67, 151).contains(x, y);
            inStage += span(196, 298, 540, 548).contains(x, y);
            // A counter is closed by ink: next to white only ink or more white.
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                // White lies inside letters, and the margins are ground, so x ± 1 and y ± 1 stay
                // inside the image.
                const QRgb n = at(img, x + dx, y + dy);
                EXPECT_TRUE(n == kBlack || n == kWhite) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(inVipCrew, 16);  // P, both Rs and both As
    EXPECT_EQ(inStage, 4);     // the A of STAGE only
}

struct Buffer {
    const char* what;
    QImage image;
    bool reused;  // composing keeps its pixel memory
};

std::vector<Buffer> startingBuffers()
{
    // Right size and format, but a foreign colour table and every pixel set.
    QImage indexed(440, 552, QImage::Format_Indexed8);
    // A foreign two-entry table with every pixel at index 1, so leftovers would show.
    indexed.setColorTable({qRgb(255, 0, 255), qRgb(1, 2, 3)});
    indexed.fill(1);
    QImage rgb32(440, 552, QImage::Format_RGB32);
    rgb32.fill(qRgb(255, 0, 255));
    // Only the indexed buffer of the right size is expected to keep its memory.
    return {{"indexed, foreign colours", indexed, true},
            {"32-bit", rgb32, false},
            {"wrong size", QImage(10, 10, QImage::Format_RGB888), false},
            {"null", QImage(), false}};
}

TEST(SeatPlan, ComposingOverwritesAnyStartingBuffer)
{
    for (const Plan& p : kPlans) {
        for (Buffer& b : startingBuffers()) {
            const uchar* before = b.image.constBits();
            assets::composeSeatPlan(p.which, b.image);
            // QImage == compares pixel content.
            EXPECT_EQ(b.image, p.image()) << p.name << ", " << b.what;
            EXPECT_EQ(b.image.format(), QImage::Format_Indexed8) << p.name << ", " << b.what;
            if (b.reused) {
                // An unchanged bits pointer means composing wrote into the existing memory.
                EXPECT_EQ(b.image.constBits(), before) << p.name << ", " << b.what;
            }
        }
    }
}

}  // namespace
