#include "lifetime.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The offscreen platform cannot raise a window and says so at every show; in
// a test that shows windows thousands of times the line buries a failure.
QtMessageHandler gStandardHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support raise()"))
        return;
    if (gStandardHandler)
        gStandardHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv)
{
    gStandardHandler = qInstallMessageHandler(quietHandler);
    // Widget tests run headless unless a test program asks for a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt warns at every start without the runtime folder of a session.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QUILL_TEST_RUNTIME_DIR);
    QApplication app(argc, argv);
    tk::setUpApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
