#include "pictures.h"

#include "bitmap.h"

#include <QResource>

namespace assets {

namespace {

QImage composed(SeatPlan plan)
{
    QImage image;
    composeSeatPlan(plan, image);
    return image;
}

// Decoded straight from the resource's mapped bytes into 8-bit pixels: Qt's
// own reader would need a decompressed copy of the file and 32-bit pixels.
QImage loadBackdrop()
{
    const QString path = QStringLiteral(":/assets/backdrop.bmp");
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        QImage image =
            decodeIndexedBitmap(QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size()));
        if (!image.isNull())
            return image;
    }
    qWarning("%s is not stored as expected; reading it the slow way", qPrintable(path));
    return QImage(path);
}

}  // namespace

const QImage& darkRedPlan()
{
    static const QImage img = composed(SeatPlan::DarkRed);
    return img;
}

const QImage& greenPlan()
{
    static const QImage img = composed(SeatPlan::Green);
    return img;
}

const QImage& backdrop()
{
    static const QImage img = loadBackdrop();
    return img;
}

QIcon programIcon() { return QIcon(QStringLiteral(":/assets/program.ico")); }

}  // namespace assets
