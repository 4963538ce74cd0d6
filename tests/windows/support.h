#pragma once

#include "form1.h"
#include "form2.h"
#include "form3.h"

#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

// Form1 as the start-up makes it: loaded and shown.
struct StartedProgram : ::testing::Test {
    Form1 form1;
    StartedProgram() { form1.show(); }

    void pressScan() { form1.Command1->button()->click(); }
    bool scanTick() { return form1.Timer1->tick(); }
    float strip() { return form1.porr->height(); }
    float bar() { return tk::lateGet(*Form3::instance().ProgressBar1, "Value").toSingle(); }
    QString percent() { return Form3::instance().Frame1->caption(); }
    // Ticks until the scan timer is off; how many ticks that took.
    int runToStop(int limit = 1000)
    {
        int n = 0;
        while (n < limit && scanTick())
            ++n;
        return n;
    }
};
