#include "failure.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>

#include <cstdio>

namespace tk {

namespace {

bool gBusy = false;
bool gHalted = false;
FailureReporter gReporter = reportToUser;

const char* text(ErrorCode code)
{
    switch (code) {
    case ErrorCode::OutOfMemory: return "Out of memory";
    case ErrorCode::Overflow: return "Overflow";
    case ErrorCode::DivisionByZero: return "Division by zero";
    case ErrorCode::TypeMismatch: return "Type mismatch";
    case ErrorCode::InvalidPropertyValue: return "Invalid property value";
    case ErrorCode::ObjectRequired: return "Object required";
    case ErrorCode::NoSuchProperty: return "Object doesn't support this property or method";
    case ErrorCode::InternalError: return "Internal error";
    }
    return "Application-defined or object-defined error";
}

void defaultHandling(const Failure& failure)
{
    // Halt before reporting: a message box runs an event loop of its own, and
    // a timer that falls due meanwhile must not enter the program's code.
    gHalted = true;
    gReporter(failure);
    QCoreApplication::exit(1);
}

}  // namespace

Failure::Failure(ErrorCode code)
    : code_(code), what_("Run-time error '" + std::to_string(int(code)) + "': " + text(code))
{
}

QString Failure::description() const { return QString::fromLatin1(text(code_)); }

void dispatch(std::function<void()> handler)
{
    if (gBusy || gHalted)
        return;
    gBusy = true;
    const auto notBusy = qScopeGuard([] { gBusy = false; });
    try {
        handler();
    } catch (const Failure& failure) {
        defaultHandling(failure);
    } catch (const std::bad_alloc&) {
        defaultHandling(Failure(ErrorCode::OutOfMemory));
    } catch (...) {
        // Not a failure of the platform's kinds but a fault in the toolkit or
        // the windows (a standard library check that fired): the user is
        // told all the same, rather than the handlers falling silent.
        defaultHandling(Failure(ErrorCode::InternalError));
    }
}

bool dispatchBusy() { return gBusy || gHalted; }

bool halted() { return gHalted; }

void setFailureReporter(FailureReporter reporter)
{
    gReporter = reporter ? std::move(reporter) : FailureReporter(reportToUser);
}

void reportToUser(const Failure& failure)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), failure.what());
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(
            nullptr, QCoreApplication::applicationName(),
            QStringLiteral("Run-time error '%1':\n\n%2").arg(int(failure.code())).arg(failure.description()));
}

}  // namespace tk
