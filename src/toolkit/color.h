#pragma once

#include <QColor>

#include <cstdint>

namespace tk {

// 0x00BBGGRR; with the top bit set, the low byte names a system colour.
using Color = std::uint32_t;

inline constexpr Color kSystemWindowBackground = 0x80000005;
inline constexpr Color kSystemWindowText = 0x80000008;
inline constexpr Color kSystemButtonFace = 0x8000000F;
inline constexpr Color kSystemButtonText = 0x80000012;

// System colours follow the application's palette, so they track the theme.
QColor toQColor(Color color);

}  // namespace tk
