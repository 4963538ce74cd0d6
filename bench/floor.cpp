// The least a Qt Widgets program does to put a window like the main one on
// the screen: one empty window of the same client size and place, filled with
// the same pink, so that the benchmark sees it painted by the same pixel test.
// Anything the program costs beyond this is its own.
//
// Started with "scan", a click in the window also runs the least that a scan
// needs from the toolkit: a tool window with a progress bar of the same size
// and place, a 16 ms timer that advances the bar by one for 100 ticks, and at
// the 107th tick the timer stops and the tool window goes. That gives the
// scan's CPU share a floor of its own: the timer's wake-ups and the bar's
// repaints, with none of the program's windows, pictures or strip.

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QProgressBar>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

constexpr int kTicks = 107, kBarMax = 100;

class Window : public QWidget {
public:
    explicit Window(bool scan) : scan_(scan)
    {
        setWindowTitle(QStringLiteral("Floor"));
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(255, 128, 255));
        setPalette(palette);
        setAutoFillBackground(true);
        setGeometry(172, 98, 785, 611);
        if (!scan_)
            return;
        progress_.setWindowFlags(Qt::Tool);
        progress_.setWindowTitle(QStringLiteral("Floor progress"));
        progress_.setGeometry(252, 510, 488, 41);
        bar_ = new QProgressBar(&progress_);
        bar_->setGeometry(16, 16, 457, 17);
        bar_->setRange(0, kBarMax);
        bar_->setValue(0);
        bar_->setTextVisible(false);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(16);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (!scan_ || timer_.isActive())
            return;
        progress_.show();
        timer_.start();
    }

private:
    void tick()
    {
        if (++ticks_ <= kBarMax)
            bar_->setValue(ticks_);
        if (ticks_ == kTicks) {
            timer_.stop();
            progress_.hide();
        }
    }

    bool scan_;
    QWidget progress_;
    QProgressBar* bar_ = nullptr;
    QTimer timer_;
    int ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program's style, so that the floor's bar is drawn the same way.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    Window window(argc > 1 && std::strcmp(argv[1], "scan") == 0);
    window.show();
    return app.exec();
}
