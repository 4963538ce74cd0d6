#include "lifetime.h"

#include "form.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTimer>

namespace tk {

void setUpApplication(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setFont(makeFont(std::nullopt));
    // Tool windows and hidden loaded windows do not fit Qt's own rule.
    app.setQuitOnLastWindowClosed(false);
}

namespace {

bool gRuleInForce = false;

bool anyWindowVisible()
{
    for (const Form* form : Form::instances())
        if (form->isVisible())
            return true;
    return false;
}

}  // namespace

void checkLifetimeSoon()
{
    // After the event that hid the window is done, so a handler that hides
    // one window and shows another never ends the process in between.
    if (!gRuleInForce)
        return;
    QTimer::singleShot(0, qApp, [] {
        if (!anyWindowVisible())
            QCoreApplication::quit();
    });
}

int exec(QApplication& app)
{
    gRuleInForce = true;
    const int status = app.exec();
    gRuleInForce = false;
    return status;
}

}  // namespace tk
