#include "form1.h"

#include "arith.h"
#include "convert.h"
#include "form2.h"
#include "form3.h"

using namespace tk;

Form1::Form1()
{
    Command1.onClick([this] { Command1_Click(); });
    Timer1.onTimer([this] { Timer1_Timer(); });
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
