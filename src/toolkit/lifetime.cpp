#include "lifetime.h"

#include "failure.h"
#include "form.h"
#include "signalend.h"

#include <QApplication>
#include <QEvent>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

namespace tk {

void setUpApplication(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setFont(makeFont(std::nullopt));
    // Tool windows and hidden loaded windows do not fit Qt's own rule; the
    // toolkit's is in exec().
    app.setQuitOnLastWindowClosed(false);
}

namespace {

// The lifetime rule's one decision (lifetime.h).
void endIfNoWindowVisible()
{
    // Once a failure has gone to the default handling, that handling ends
    // the loop, with status 1, after the user has read the report.
    if (halted())
        return;
    if (std::ranges::none_of(Form::instances(), &Form::isVisible))
        QCoreApplication::exit(0);
}

// Watches every object's events for a top-level window that hides or
// closes, and asks the rule once that event is done: at most one question
// waits at a time.
class LifetimeWatch : public QObject {
public:
    LifetimeWatch() { qApp->installEventFilter(this); }
    ~LifetimeWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            askSoon();
        return false;
    }

private:
    void askSoon()
    {
        if (asked_)
            return;
        asked_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                asked_ = false;
                endIfNoWindowVisible();
            },
            Qt::QueuedConnection);
    }

    bool asked_ = false;
};

}  // namespace

int exec(QApplication& app, const std::function<void()>& startUp)
{
    SignalEnd signalEnd;
    LifetimeWatch watch;
    if (startUp)
        dispatch(startUp);
    if (halted())
        return 1;  // already told; a loop would have nothing to run
    return app.exec();
}

}  // namespace tk
