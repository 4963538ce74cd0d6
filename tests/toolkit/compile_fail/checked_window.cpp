// A window class as the windows of the program are written. The tests beside
// it build it as it stands, which must succeed, and then once with each of
// the faults below switched on, which must stop the build with the message
// that names the fault.

#include "member.h"

#include <string_view>

namespace {

using namespace tk;

#ifdef MISSPELT_CONTAINER
constexpr std::string_view kButtonContainer = "Frmae1";
#else
constexpr std::string_view kButtonContainer = "Frame1";
#endif

// clang-format off
constexpr ControlDesc kControls[] = {
    {.name = "Timer1", .kind = Kind::Timer, .interval = 100},
    {.name = "Frame1", .kind = Kind::Frame, .width = 3000, .height = 1500},
    {.name = "Command1", .kind = Kind::CommandButton, .container = kButtonContainer, .width = 1200, .height = 375},
    {.name = "Label1", .index = 0, .kind = Kind::Label, .width = 1200, .height = 300},
    {.name = "Label1", .index = 1, .kind = Kind::Label, .width = 1200, .height = 300},
#ifdef TWO_CONTROLS_OF_ONE_NAME
    {.name = "Timer1", .kind = Kind::Timer, .interval = 1},
#endif
};
// clang-format on

constexpr FormDesc kDesc = {.caption = "Checked", .width = 4500, .height = 3000, .controls = kControls};

class Checked : public FormOf<kDesc> {
public:
    Checked()
    {
        Command1.onClick([this] { Timer1->setEnabled(true); });
        Timer1.onTimer([this] { Label1(1)->setCaption(Label1(0)->caption()); });
#ifdef MISSPELT_BINDING
        Comand1.onClick([]{});
#endif
#ifdef CLICK_ON_A_TIMER
        Timer1.onClick([]{});
#endif
    }

    Member<Timer> Timer1{*this, "Timer1"};
    Member<Frame> Frame1{*this, "Frame1"};
    Member<CommandButton> Command1{*this, "Command1"};
    MemberArray<Label> Label1{*this, "Label1"};
#ifdef MISSPELT_MEMBER
    Member<Timer> Timer2{*this, "Timre1"};
#endif
#ifdef MEMBER_OF_ANOTHER_KIND
    Member<Timer> Command2{*this, "Command1"};
#endif
#ifdef ARRAY_AS_ONE_CONTROL
    Member<Label> Label2{*this, "Label1"};
#endif
#ifdef ONE_CONTROL_AS_AN_ARRAY
    MemberArray<Frame> Frame2{*this, "Frame1"};
#endif
};

}  // namespace
