#pragma once

#include "widgets.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace peer {

// The information window: the latest address and the counter, refreshed ten
// times a second from its creation, and the legend of the two mark colours.
class Form2 : public QWidget {
public:
    Form2();
    void stop() { refreshTimer_.stop(); }

private:
    void refresh();

    // Each frame before what it holds, so that the members go first.
    CaptionFrame frame1_;
    QLabel label1_;
    CaptionFrame frame2_;
    QLabel label2_;
    CaptionFrame frame3_;
    Shape shape1_;
    QLabel label3_;
    Shape shape2_;
    QLabel label4_;
    QTimer refreshTimer_;
    int count_ = 1;
};

}  // namespace peer
