#include "form2.h"

#include "arith.h"
#include "convert.h"
#include "random.h"
#include "variant.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace tk;

// clang-format off
constexpr FontDesc kBig = {.face = "MS Sans Serif", .pixelSize = 16, .weight = 700};    // 12 points
constexpr FontDesc kSmall = {.face = "MS Sans Serif", .pixelSize = 13, .weight = 700};  // 9.75 points

constexpr ControlDesc kControls[] = {
    {.name = "Frame3", .kind = Kind::Frame, .left = 120, .top = 1800, .width = 4095, .height = 1215,
     .caption = "Förklaring", .tabIndex = 4},
    {.name = "Label4", .kind = Kind::Label, .container = "Frame3", .left = 720, .top = 720, .width = 1815,
     .height = 255, .caption = "= Porrsurfare", .tabIndex = 6, .font = kSmall},
    {.name = "Label3", .index = 0, .kind = Kind::Label, .container = "Frame3", .left = 720, .top = 360,
     .width = 2535, .height = 255, .caption = "= Icke Porrsurfare (tjejer)", .tabIndex = 5, .font = kSmall},
    {.name = "Shape2", .kind = Kind::Shape, .container = "Frame3", .left = 360, .top = 720, .width = 255,
     .height = 255, .backColor = 0x0000FF00, .backStyle = BackStyle::Opaque},
    {.name = "Shape1", .kind = Kind::Shape, .container = "Frame3", .left = 360, .top = 360, .width = 255,
     .height = 255, .backColor = 0x00000080, .backStyle = BackStyle::Opaque},
    {.name = "Frame2", .kind = Kind::Frame, .left = 120, .top = 960, .width = 4095, .height = 735,
     .caption = "Antal sexsurfare på QV", .tabIndex = 2},
    {.name = "Label2", .kind = Kind::Label, .container = "Frame2", .left = 240, .top = 240, .width = 3735,
     .height = 375, .caption = "1", .tabIndex = 3, .font = kBig},
    {.name = "Timer1", .kind = Kind::Timer, .interval = 100},
    {.name = "Frame1", .kind = Kind::Frame, .left = 120, .top = 120, .width = 4095, .height = 735,
     .caption = "Senaste URL ", .tabIndex = 0},
    {.name = "Label1", .kind = Kind::Label, .container = "Frame1", .left = 240, .top = 240, .width = 3735,
     .height = 375, .caption = "SEX", .tabIndex = 1, .font = kBig},
};

constexpr FormDesc kForm2 = {
    .caption = "Information Window",
    .left = 6675, .top = 2220, .width = 4290, .height = 3180,
    .border = Border::FixedToolWindow,
    .minButton = false, .maxButton = false,
    .controls = kControls,
};
// clang-format on

QString address(int number)
{
    const std::string_view a = Form2::kAddresses[std::size_t(number - 1)];
    return QString::fromLatin1(a.data(), qsizetype(a.size()));
}

}  // namespace

Form2::Form2() : tk::Form(kForm2)
{
    bind("Timer1", Event::Timer, [this] { Timer1_Timer(); });
}

// The information refresh. No trap: a failure goes to the default handling.
void Form2::Timer1_Timer()
{
    using Integer = std::int16_t;
    Variant roll;
    randomGenerator().reseedFromClock();
    roll = float(std::floor(add(mul(double(randomGenerator().next()), 6.0), 1.0)));
    // clang-format off
    if (roll == Integer(1)) Label1->setCaption(address(1));
    else if (roll == Integer(2)) Label1->setCaption(address(2));
    else if (roll == Integer(3)) Label1->setCaption(address(3));
    else if (roll == Integer(4)) Label1->setCaption(address(4));
    else if (roll == Integer(5)) Label1->setCaption(address(5));
    // clang-format on
    Label2->setCaption(text(add(val(Label2->caption()), 99.0)));
}
