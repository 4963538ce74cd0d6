#pragma once

#include <span>
#include <string_view>

// The small bold lettering of the seat plan: capitals, digits and the slash,
// 7 pixels high, drawn without smoothing.
namespace assets::planfont {

inline constexpr int kCapHeight = 7;
inline constexpr int kGap = 1;  // blank pixels between two neighbouring characters

// One character as rows of '#' (ink), 'o' (an enclosed counter, left unpainted
// unless the text asks for it) and '.' (nothing). Row 0 lies at `top`,
// counted from the capitals' top row; only the slash reaches outside them.
struct Glyph {
    char ch;
    int top;
    std::span<const std::string_view> rows;

    int width() const { return int(rows.front().size()); }
};

// The glyph for `ch`; every character the plan uses has one.
const Glyph& glyph(char ch);

// Length of `text` along its reading direction, gaps included.
int advance(std::string_view text);

}  // namespace assets::planfont
