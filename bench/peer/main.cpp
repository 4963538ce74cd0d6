// The same three windows as the program, written the way a Qt developer
// would write them without the program's toolkit layer: member widgets,
// signals connected to member functions, places in pixels. The benchmark
// measures the program against it; it shares the program's pictures.

#include "form1.h"
#include "pictures.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The original face is rarely installed here; the others are the nearest.
    QFont font;
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    app.setFont(font);
    app.setWindowIcon(assets::programIcon());

    peer::Form1 form1;
    form1.show();
    return app.exec();
}
