#include "form1.h"

#include "arith.h"
#include "convert.h"
#include "form2.h"
#include "form3.h"
#include "pictures.h"

namespace {

using namespace tk;

// clang-format off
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
// clang-format on

}  // namespace

Form1::Form1() : tk::Form(kForm1)
{
    bind("Command1", Event::Click, [this] { Command1_Click(); });
    bind("Timer1", Event::Timer, [this] { Timer1_Timer(); });
}

// Start of a scan. It resets nothing: a press during a run only shows the two
// windows again. No trap: a failure goes to the default handling.
void Form1::Command1_Click()
{
    Timer1->setEnabled(true);
    Form2::instance().show();
    Form3::instance().show();
}

// The scan step. The stop test reads the height back, so it sees the whole
// pixels the strip holds, not the sum written. From the 101st tick on the bar
// refuses the write and the trap ends the step there.
void Form1::Timer1_Timer()
{
    trap([&] {
        porr->setHeight(add(porr->height(), 80.0f));
        if (porr->height() > 8260.0f) {
            Timer1->setEnabled(false);
            Form2::instance().Timer1->setEnabled(false);
            Form3::instance().hide();
        }
        latePut(*Form3::instance().ProgressBar1, "Value",
                add(lateGet(*Form3::instance().ProgressBar1, "Value").toSingle(), 1.0f));
        Form3::instance().Frame1->setCaption(text(lateGet(*Form3::instance().ProgressBar1, "Value").toSingle()) + "%");
    });
}
