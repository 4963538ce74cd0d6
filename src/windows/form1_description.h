/*
 * The main window's layout as constant data. It holds a disabled timer with interval 1, the SCAN
 * button, and two picture boxes at the same left and top: porr with the green plan and Picture1
 * with the dark red plan. An opaque shape encloses both boxes, spanning 4800 to 11655 across and
 * 120 to 8655 down. porr starts 240 high, and the scan step grows it toward Picture1's 8280.
 */
#pragma once

#include "description.h"
#include "pictures.h"

// The main window as its description stores it.
// clang-format off
inline constexpr tk::ControlDesc kForm1Controls[] = {
    {.name = "Timer1", .kind = tk::Kind::Timer, .interval = 1, .enabled = false},
    {.name = "Command1", .kind = tk::Kind::CommandButton, .left = 4800, .top = 8760, .width = 6855, .height = 375,
     .caption = "SCAN", .tabIndex = 2,
     .kept = {.backColor = 0x00FFFF00, .maskColor = 0x00FFFF00, .useMaskColor = true}},
    {.name = "porr", .kind = tk::Kind::PictureBox, .left = 4920, .top = 240, .width = 6585, .height = 240,
     .tabIndex = 1, .picture = &assets::greenPlan,
     .kept = {.border = false}},
    {.name = "Picture1", .kind = tk::Kind::PictureBox, .left = 4920, .top = 240, .width = 6600, .height = 8280,
     .tabIndex = 0, .backColor = tk::kSystemWindowBackground, .autoSize = true, .picture = &assets::darkRedPlan,
     .kept = {.foreColor = tk::kSystemWindowText, .border = false}},
    {.name = "Shape2", .kind = tk::Kind::Shape, .left = 4800, .top = 120, .width = 6855, .height = 8535,
     .backStyle = tk::BackStyle::Opaque},
};

// The form's own settings. `controls` points at the table above, so every child of the window
// comes from it.
inline constexpr tk::FormDesc kForm1 = {
    .caption = "Quillomatic...",
    .left = 2580, .top = 1470, .width = 11775, .height = 9165,
    .border = tk::Border::FixedSingle,
    .minButton = false, .maxButton = false,
    .backColor = 0x00FF80FF,
    .picture = &assets::backdrop,
    .controls = kForm1Controls,
};
// clang-format on
