#include "pictures.h"

#include "bitmap.h"

#include <QResource>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace assets {

namespace {

QImage composed(SeatPlan plan)
{
    QImage image;
    composeSeatPlan(plan, image);
    return image;
}

// The resource's bytes are mapped from the program file and are read only
// once; handing their pages back keeps a megabyte that is no longer needed
// out of the resident set. The kernel reads them in again should anything
// touch them later.
void releasePages(const uchar* data, qint64 size)
{
#ifdef Q_OS_LINUX
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const auto end = (std::uintptr_t(data) + std::uintptr_t(size)) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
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
        if (!image.isNull()) {
            releasePages(resource.data(), resource.size());
            return image;
        }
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
