/*
 * The progress window built from its own constant layout: a frame with an empty caption around a
 * progress bar running from 0 to 100.
 */
#include "form3.h"

namespace {

using namespace tk;

// clang-format off
constexpr ControlDesc kControls[] = {
    {.name = "Frame1", .kind = Kind::Frame, .left = 120, .top = 0, .width = 7095, .height = 615,
     .caption = "", .tabIndex = 0},
    {.name = "ProgressBar1", .kind = Kind::ProgressBar, .container = "Frame1",
     .left = 120, .top = 240, .width = 6855, .height = 255, .tabIndex = 1, .min = 0.0f, .max = 100.0f},
};

// A fixed tool window, 7320 wide and 720 high, with no minimise or maximise buttons.
constexpr FormDesc kForm3 = {
    .caption = "SCANING...",
    .left = 3780, .top = 7650, .width = 7320, .height = 720,
    .border = Border::FixedToolWindow,
    .minButton = false, .maxButton = false,
    .controls = kControls,
};
// clang-format on

}  // namespace

Form3::Form3() : tk::Form(kForm3) {}
