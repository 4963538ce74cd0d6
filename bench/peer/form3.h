#pragma once

#include "widgets.h"

#include <QProgressBar>
#include <QWidget>

namespace peer {

// The progress window: the bar and, as its frame's caption, the percentage.
class Form3 : public QWidget {
public:
    Form3();
    // One step on, until the bar is full.
    void advance();

private:
    CaptionFrame frame1_;
    QProgressBar progressBar1_;
};

}  // namespace peer
