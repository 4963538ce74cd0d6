/*
 * The information window's layout as constant data. Three frames are stacked down the left at tops
 * 120, 960 and 1800, and each holds its labels; the lowest also holds two coloured squares. A
 * timer with interval 100 drives the window's step until the main window's scan step disables it.
 */
#pragma once

#include "description.h"

// The information window as its description stores it.
// clang-format off
inline constexpr tk::FontDesc kForm2BigFont = {.face = "MS Sans Serif", .pixelSize = 16, .weight = 700};  // 12 pt
// Pixel sizes convert at 96 dots an inch: 16 × 72 / 96 gives 12 pt and 13 × 72 / 96 gives 9.75 pt.
// Weight 700 is bold.
inline constexpr tk::FontDesc kForm2SmallFont = {.face = "MS Sans Serif", .pixelSize = 13, .weight = 700};  // 9.75 pt

// Children name their frame through `.container`, and their left and top are measured inside it.
// `.index = 0` makes Label3 the first element of a control array, which matches the MemberArray
// member in Form2.
inline constexpr tk::ControlDesc kForm2Controls[] = {
    {.name = "Frame3", .kind = tk::Kind::Frame, .left = 120, .top = 1800, .width = 4095, .height = 1215,
     .caption = "Förklaring", .tabIndex = 4},
    {.name = "Label4", .kind = tk::Kind::Label, .container = "Frame3", .left = 720, .top = 720, .width = 1815,
     .height = 255, .caption = "= Porrsurfare", .tabIndex = 6, .font = kForm2SmallFont},
    {.name = "Label3", .index = 0, .kind = tk::Kind::Label, .container = "Frame3", .left = 720, .top = 360,
     .width = 2535, .height = 255, .caption = "= Icke Porrsurfare (tjejer)", .tabIndex = 5, .font = kForm2SmallFont},
    {.name = "Shape2", .kind = tk::Kind::Shape, .container = "Frame3", .left = 360, .top = 720, .width = 255,
     .height = 255, .backColor = 0x0000FF00, .backStyle = tk::BackStyle::Opaque},
    {.name = "Shape1", .kind = tk::Kind::Shape, .container = "Frame3", .left = 360, .top = 360, .width = 255,
     .height = 255, .backColor = 0x00000080, .backStyle = tk::BackStyle::Opaque},
    {.name = "Frame2", .kind = tk::Kind::Frame, .left = 120, .top = 960, .width = 4095, .height = 735,
     .caption = "Antal sexsurfare på QV", .tabIndex = 2},
    {.name = "Label2", .kind = tk::Kind::Label, .container = "Frame2", .left = 240, .top = 240, .width = 3735,
     .height = 375, .caption = "1", .tabIndex = 3, .font = kForm2BigFont},
    {.name = "Timer1", .kind = tk::Kind::Timer, .interval = 100},
    {.name = "Frame1", .kind = tk::Kind::Frame, .left = 120, .top = 120, .width = 4095, .height = 735,
     .caption = "Senaste URL ", .tabIndex = 0},
    {.name = "Label1", .kind = tk::Kind::Label, .container = "Frame1", .left = 240, .top = 240, .width = 3735,
     .height = 375, .caption = "SEX", .tabIndex = 1, .font = kForm2BigFont},
};

// A fixed tool window with no minimise or maximise buttons, placed by left and top in the same
// units as its controls.
inline constexpr tk::FormDesc kForm2 = {
    .caption = "Information Window",
    .left = 6675, .top = 2220, .width = 4290, .height = 3180,
    .border = tk::Border::FixedToolWindow,
    .minButton = false, .maxButton = false,
    .controls = kForm2Controls,
};
// clang-format on
