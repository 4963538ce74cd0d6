#pragma once

#include "form3_description.h"
#include "member.h"

// The progress window: a frame whose caption shows the percentage, around
// the progress bar. Everything it shows is written into it by the scan step.
class Form3 : public tk::FormOf<kForm3> {
public:
    static Form3& instance() { return tk::InstanceSlot<Form3>::get(); }

    tk::Member<tk::Frame> Frame1{*this, "Frame1"};
    tk::Member<tk::ProgressBar> ProgressBar1{*this, "ProgressBar1"};
};
