// Writes one image of the program's icon as a PNG for the hicolor icon theme:
//   quill_icon_png <icon.ico> <size> <out.png>
// The icon holds a 32 × 32 image twice, in 16 colours and in black and white;
// a desktop shows the colour one, so of the images of the asked size the one
// with the most colours is taken.

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QSet>

#include <cstdio>
#include <cstdlib>

namespace {

qsizetype colourCount(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            colours.insert(line[x]);
    }
    return colours.size();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // the ICO reader is a plugin
    const QStringList args = QCoreApplication::arguments();
    bool sizeOk = false;
    const int size = args.size() == 4 ? args[2].toInt(&sizeOk) : 0;
    if (!sizeOk || size <= 0) {
        std::fprintf(stderr, "usage: quill_icon_png <icon.ico> <size> <out.png>\n");
        return 2;
    }

    QImageReader reader(args[1], "ico");
    QImage best;
    qsizetype bestColours = 0;
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
        const QImage image = reader.read();
        if (image.size() != QSize(size, size))
            continue;
        if (const qsizetype colours = colourCount(image); colours > bestColours) {
            best = image;
            bestColours = colours;
        }
    }
    if (best.isNull()) {
        std::fprintf(stderr, "%s: no %d x %d image (%s)\n", qPrintable(args[1]), size, size,
                     qPrintable(reader.errorString()));
        return 1;
    }
    if (!best.convertToFormat(QImage::Format_ARGB32).save(args[3], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
