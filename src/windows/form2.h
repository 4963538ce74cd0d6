#pragma once

#include "form2_description.h"
#include "member.h"

#include <array>
#include <string_view>

// The information window: the latest address, the counter and the legend of
// the two mark colours.
class Form2 : public tk::FormOf<kForm2> {
public:
    Form2();
    static Form2& instance() { return tk::InstanceSlot<Form2>::get(); }

    // Shown, never opened: reserved example domains, so no real site is named.
    static constexpr std::array<std::string_view, 5> kAddresses = {
        "http://www.example.com/", "http://www.example.net/",  "http://www.example.org/",
        "http://web.example.com/", "http://surf.example.net/",
    };

    tk::Member<tk::Frame> Frame3{*this, "Frame3"};
    tk::Member<tk::Label> Label4{*this, "Label4"};
    tk::MemberArray<tk::Label> Label3{*this, "Label3"};
    tk::Member<tk::Shape> Shape2{*this, "Shape2"};
    tk::Member<tk::Shape> Shape1{*this, "Shape1"};
    tk::Member<tk::Frame> Frame2{*this, "Frame2"};
    tk::Member<tk::Label> Label2{*this, "Label2"};
    tk::Member<tk::Timer> Timer1{*this, "Timer1"};
    tk::Member<tk::Frame> Frame1{*this, "Frame1"};
    tk::Member<tk::Label> Label1{*this, "Label1"};

private:
    void Timer1_Timer();
};
