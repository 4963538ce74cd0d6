/*
 * Chooses the platform before QApplication exists and exits with 1 if that fails. It then names
 * the application, applies the toolkit's set-up and icon, and runs Form1.
 */
#include "fontwarmup.h"
#include "form1.h"
#include "lifetime.h"
#include "pictures.h"
#include "platform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (!tk::choosePlatform(argc, argv))
        return 1;
    QApplication app(argc, argv);
    const tk::FontWarmUp fontWarmUp;
    QApplication::setApplicationName(QStringLiteral("Quillomatic"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    tk::setUpApplication(app);
    QApplication::setWindowIcon(assets::programIcon());

    return tk::exec<Form1>(app);
}
