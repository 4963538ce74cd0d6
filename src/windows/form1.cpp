#include "form1.h"

#include "pictures.h"

namespace {

using namespace tk;

constexpr ControlDesc kControls[] = {
    {.name = "Timer1", .kind = Kind::Timer, .interval = 1, .enabled = false},
    {.name = "Command1", .kind = Kind::CommandButton, .left = 4800, .top = 8760, .width = 6855, .height = 375,
     .caption = "SCAN", .tabIndex = 2, .backColor = 0x00FFFF00, .maskColor = 0x00FFFF00, .useMaskColor = true},
    {.name = "porr", .kind = Kind::PictureBox, .left = 4920, .top = 240, .width = 6585, .height = 240,
     .tabIndex = 1, .border = false, .picture = &assets::greenPlan},
    {.name = "Picture1", .kind = Kind::PictureBox, .left = 4920, .top = 240, .width = 6600, .height = 8280,
     .tabIndex = 0, .backColor = kSystemWindowBackground, .foreColor = kSystemWindowText, .border = false,
     .autoSize = true, .picture = &assets::darkRedPlan},
    {.name = "Shape2", .kind = Kind::Shape, .left = 4800, .top = 120, .width = 6855, .height = 8535,
     .backStyle = BackStyle::Opaque},
};

constexpr FormDesc kForm1 = {
    .caption = "Quillomatic...",
    .left = 2580, .top = 1470, .width = 11775, .height = 9165,
    .border = Border::FixedSingle,
    .minButton = false, .maxButton = false,
    .backColor = 0x00FF80FF,
    .picture = &assets::backdrop,
    .controls = kControls,
};

}  // namespace

Form1::Form1() : tk::Form(kForm1) {}
