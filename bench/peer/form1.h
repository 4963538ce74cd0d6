#pragma once

#include "form2.h"
#include "form3.h"
#include "widgets.h"

#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace peer {

// The main window: the backdrop, the seat plan with the strip over it, and
// "SCAN". The two other windows come at the first press.
class Form1 : public QWidget {
public:
    Form1();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void scan();
    void step();

    // Bottom to top: a widget created later lies over the earlier ones.
    Shape shape2_;
    Picture picture1_;
    Picture porr_;
    QPushButton command1_;
    QTimer scanTimer_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
};

}  // namespace peer
