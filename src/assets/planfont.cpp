/*
 * Holds the plan's lettering as character pictures and looks them up by character. A glyph's width
 * is the length of its first row. kGlyphs pairs each character with its vertical offset and its
 * rows, glyph() finds the entry by linear search, and advance() adds up widths and one-pixel gaps
 * to measure a text, for example to centre it.
 */
#include "planfont.h"

#include <algorithm>
#include <cstdlib>

namespace assets::planfont {

namespace {

// Upright stems are two pixels wide, horizontal strokes one. Every glyph but
// the space has ink in its first and last column and, the slash aside, in its
// top and bottom row, so a text's ink spans exactly its advance and the
// capitals' height. The counters of P, R and A are marked 'o' so that a text
// can have them painted.

// clang-format off
constexpr std::string_view kDigit0[] = {
    ".###.",
    "##.##",
    "##.##",
    "##.##",
    "##.##",
    "##.##",
    ".###.",
};
// Every glyph's rows must all have the same length, because width() reads only the first row.
constexpr std::string_view kDigit1[] = {
    "..##.",
    ".###.",
    "..##.",
    "..##.",
    "..##.",
    "..##.",
    "#####",
};
constexpr std::string_view kDigit2[] = {
    ".###.",
    "#..##",
    "...##",
    "..##.",
    ".##..",
    "#....",
    "#####",
};
constexpr std::string_view kDigit3[] = {
    "####.",
    "...##",
    "...##",
    "..##.",
    "...##",
    "...##",
    "####.",
};
constexpr std::string_view kDigit4[] = {
    "...##",
    "..###",
    ".#.##",
    "#..##",
    "#####",
    "...##",
    "...##",
};
constexpr std::string_view kDigit5[] = {
    "#####",
    "##...",
    "####.",
    "...##",
    "...##",
    "#..##",
    ".###.",
};
constexpr std::string_view kDigit6[] = {
    ".###.",
    "##...",
    "####.",
    "##.##",
    "##.##",
    "##.##",
    ".###.",
};
constexpr std::string_view kDigit7[] = {
    "#####",
    "...##",
    "..##.",
    "..##.",
    ".##..",
    ".##..",
    ".##..",
};
constexpr std::string_view kDigit8[] = {
    ".###.",
    "##.##",
    "##.##",
    ".###.",
    "##.##",
    "##.##",
    ".###.",
};
constexpr std::string_view kDigit9[] = {
    ".###.",
    "##.##",
    "##.##",
    ".####",
    "...##",
    "...##",
    ".###.",
};
// The 'o' cells form the counter that a text may paint white.
constexpr std::string_view kA[] = {
    ".####.",
    "##oo##",
    "##oo##",
    "######",
    "##..##",
    "##..##",
    "##..##",
};
constexpr std::string_view kB[] = {
    "#####.",
    "##..##",
    "##..##",
    "#####.",
    "##..##",
    "##..##",
    "#####.",
};
constexpr std::string_view kC[] = {
    ".####.",
    "##...#",
    "##....",
    "##....",
    "##....",
    "##...#",
    ".####.",
};
constexpr std::string_view kE[] = {
    "#####",
    "##...",
    "##...",
    "###..",
    "##...",
    "##...",
    "#####",
};
constexpr std::string_view kG[] = {
    ".####",
    "##...",
    "##...",
    "##.##",
    "##..#",
    "##..#",
    ".####",
};
constexpr std::string_view kI[] = {
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
};
constexpr std::string_view kN[] = {
    "##...#",
    "###..#",
    "####.#",
    "##.###",
    "##..##",
    "##..##",
    "##..##",
};
constexpr std::string_view kP[] = {
    "#####.",
    "##oo##",
    "##oo##",
    "#####.",
    "##....",
    "##....",
    "##....",
};
// This counter is a single row high, while P and A have counters two rows high.
constexpr std::string_view kR[] = {
    "#####.",
    "##oo##",
    "#####.",
    "##.##.",
    "##..##",
    "##..##",
    "##..##",
};
constexpr std::string_view kS[] = {
    ".####.",
    "##....",
    "##....",
    ".####.",
    "....##",
    "....##",
    ".####.",
};
constexpr std::string_view kT[] = {
    "######",
    "..##..",
    "..##..",
    "..##..",
    "..##..",
    "..##..",
    "..##..",
};
constexpr std::string_view kV[] = {
    "##..##",
    "##..##",
    "##..##",
    "##..##",
    ".#..#.",
    ".####.",
    "..##..",
};
// At ten columns, the widest glyph.
constexpr std::string_view kW[] = {
    "##......##",
    "##......##",
    "##..##..##",
    "##.####.##",
    ".###..###.",
    ".##....##.",
    "..#....#..",
};
// Nine rows against the capitals' seven; together with its top of -1 in kGlyphs, the slash reaches
// one row above the capitals and one row below them.
constexpr std::string_view kSlash[] = {
    ".....#",
    "....##",
    "....#.",
    "...##.",
    "..##..",
    ".##...",
    ".#....",
    "##....",
    "#.....",
};
// Three blank columns: the only glyph without ink, yet it still moves the pen on by 3 + kGap.
constexpr std::string_view kSpace[] = {
    "...",
    "...",
    "...",
    "...",
    "...",
    "...",
    "...",
};

// Each character appears once, and every top is 0 except the slash's. glyph() returns the first
// match, so a duplicate entry would never be reached.
constexpr Glyph kGlyphs[] = {
    {'0', 0, kDigit0},
    {'1', 0, kDigit1},
    {'2', 0, kDigit2},
    {'3', 0, kDigit3},
    {'4', 0, kDigit4},
    {'5', 0, kDigit5},
    {'6', 0, kDigit6},
    {'7', 0, kDigit7},
    {'8', 0, kDigit8},
    {'9', 0, kDigit9},
    {'A', 0, kA},
    {'B', 0, kB},
    {'C', 0, kC},
    {'E', 0, kE},
    {'G', 0, kG},
    {'I', 0, kI},
    {'N', 0, kN},
    {'P', 0, kP},
    {'R', 0, kR},
    {'S', 0, kS},
    {'T', 0, kT},
    {'V', 0, kV},
    {'W', 0, kW},
    {'/', -1, kSlash},
    {' ', 0, kSpace},
};
// clang-format on

}  // namespace

// Searches linearly through the 25 entries of kGlyphs.
const Glyph& glyph(char ch)
{
    const auto* it = std::find_if(std::begin(kGlyphs), std::end(kGlyphs), [ch](const Glyph& g) { return g.ch == ch; });
    if (it == std::end(kGlyphs))
        std::abort();  // the plan's texts are fixed; a missing glyph is a build fault
    return *it;
}

int advance(std::string_view text)
{
    int length = 0;
    for (char ch : text)
        length += glyph(ch).width() + kGap;
    // The trailing gap is dropped, so "V1" measures 6 + 1 + 5 = 12 pixels, and an empty text
    // measures 0 rather than -1.
    return text.empty() ? 0 : length - kGap;
}

}  // namespace assets::planfont
