#pragma once

#include "failure.h"

#include <cmath>

// Places and sizes are given in twips but held in whole pixels.
namespace tk {

inline constexpr int kTwipsPerPixel = 15;

// The tallest or widest a control can be: X11 coordinates are 16-bit.
inline constexpr int kMaxPixels = 32767;

constexpr int pixels(int twips) { return twips / kTwipsPerPixel; }

// A size written at run time: brought to the nearest whole pixel; a size that
// cannot be held is a failure and changes nothing.
inline int sizeFromTwips(float twips)
{
    if (!std::isfinite(twips) || twips < 0)
        throw Failure(ErrorCode::InvalidPropertyValue);
    const float px = std::nearbyint(twips / kTwipsPerPixel);
    if (px > kMaxPixels)
        throw Failure(ErrorCode::InvalidPropertyValue);
    return int(px);
}

inline float twipsFromPixels(int px) { return float(px * kTwipsPerPixel); }

}  // namespace tk
