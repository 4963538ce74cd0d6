#pragma once

#include "form1_description.h"
#include "member.h"

// The main window: the seat plan, the strip that uncovers it, and "SCAN".
class Form1 : public tk::FormOf<kForm1> {
public:
    Form1();

    tk::Member<tk::Timer> Timer1{*this, "Timer1"};
    tk::Member<tk::CommandButton> Command1{*this, "Command1"};
    tk::Member<tk::PictureBox> porr{*this, "porr"};
    tk::Member<tk::PictureBox> Picture1{*this, "Picture1"};
    tk::Member<tk::Shape> Shape2{*this, "Shape2"};

private:
    void Command1_Click();
    void Timer1_Timer();
};
