#include "form1.h"

#include "pictures.h"

#include <QPaintEvent>
#include <QPainter>

namespace peer {

namespace {
// The strip grows 5 rows a step, from 16, and the scan stops once it is
// taller than 550: at 551, after 107 steps.
constexpr int kStepRows = 5, kLastHeight = 550;
// The scan asks for 1 ms and gets the platform's 1/64 s.
constexpr int kScanInterval = 16;
}  // namespace

Form1::Form1()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      shape2_(palette().color(QPalette::Base), QRect(320, 8, 457, 569), this), picture1_(assets::darkRedPlan(), this),
      porr_(assets::greenPlan(), this), command1_(QStringLiteral("SCAN"), this)
{
    setWindowTitle(QStringLiteral("Quillomatic..."));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(172, 98, 785, 611);
    setFixedSize(785, 611);

    picture1_.setGeometry(328, 16, 440, 552);
    porr_.setGeometry(328, 16, 439, 16);
    command1_.setGeometry(320, 584, 457, 25);
    command1_.setAutoDefault(false);
    // The plan takes the focus first, then the strip, then the button.
    picture1_.setFocusPolicy(Qt::StrongFocus);
    porr_.setFocusPolicy(Qt::StrongFocus);
    setTabOrder(&picture1_, &porr_);
    setTabOrder(&porr_, &command1_);
    picture1_.setFocus();

    scanTimer_.setTimerType(Qt::PreciseTimer);
    scanTimer_.setInterval(kScanInterval);
    connect(&scanTimer_, &QTimer::timeout, this, &Form1::step);
    connect(&command1_, &QPushButton::clicked, this, &Form1::scan);
}

void Form1::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), QColor(255, 128, 255));
    p.drawImage(QPoint(0, 0), assets::backdrop());
}

void Form1::scan()
{
    scanTimer_.start();
    if (!form2_)
        form2_ = std::make_unique<Form2>();
    form2_->show();
    if (!form3_)
        form3_ = std::make_unique<Form3>();
    form3_->show();
}

void Form1::step()
{
    porr_.resize(porr_.width(), porr_.height() + kStepRows);
    if (porr_.height() > kLastHeight) {
        scanTimer_.stop();
        form2_->stop();
        form3_->hide();
    }
    form3_->advance();
}

}  // namespace peer
