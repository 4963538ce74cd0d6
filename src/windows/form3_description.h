/*
 * The progress window's layout as constant data. The bar's maximum of 100 is what stops the scan
 * step's value writes after 100 ticks, and the frame's empty caption is later filled with the
 * percentage.
 */
#pragma once

#include "description.h"

// The progress window as its description stores it.
// clang-format off
inline constexpr tk::ControlDesc kForm3Controls[] = {
    {.name = "Frame1", .kind = tk::Kind::Frame, .left = 120, .top = 0, .width = 7095, .height = 615,
     .caption = "", .tabIndex = 0},
    {.name = "ProgressBar1", .kind = tk::Kind::ProgressBar, .container = "Frame1",
     .left = 120, .top = 240, .width = 6855, .height = 255, .tabIndex = 1, .min = 0.0f, .max = 100.0f},
};

// A fixed tool window with no minimise or maximise buttons, placed by left and top in the same
// units as its controls.
inline constexpr tk::FormDesc kForm3 = {
    .caption = "SCANING...",
    .left = 3780, .top = 7650, .width = 7320, .height = 720,
    .border = tk::Border::FixedToolWindow,
    .minButton = false, .maxButton = false,
    .controls = kForm3Controls,
};
// clang-format on
