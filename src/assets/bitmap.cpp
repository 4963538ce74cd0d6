#include "bitmap.h"

#include <QList>
#include <QtEndian>

#include <array>

namespace assets {

namespace {

constexpr qsizetype kFileHeader = 14;
constexpr quint32 kInfoHeader = 40;

template <class T>
T field(const uchar* bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes + offset);
}

// Gives each colour its index, first come first served, in a small open
// addressed table (twice as many slots as an 8-bit image can have colours),
// so no lookup structure of megabytes gets touched.
class Palette {
public:
    Palette() { colours_.reserve(256); }

    // -1 once the colour would be the 257th.
    int indexOf(QRgb colour)
    {
        quint32 slot = (colour * 0x9E3779B1u) >> (32 - kBits);
        while (keys_[slot] != 0) {
            if (keys_[slot] == colour)
                return index_[slot];
            slot = (slot + 1) & (kSlots - 1);
        }
        if (colours_.size() == 256)
            return -1;
        keys_[slot] = colour;
        index_[slot] = uchar(colours_.size());
        colours_.append(colour);
        return index_[slot];
    }

    const QList<QRgb>& colours() const { return colours_; }

private:
    static constexpr int kBits = 9;
    static constexpr quint32 kSlots = 1u << kBits;
    // Zero marks a free slot: qRgb makes every colour opaque, so none is zero.
    std::array<QRgb, kSlots> keys_{};
    std::array<uchar, kSlots> index_{};
    QList<QRgb> colours_;
};

}  // namespace

QImage decodeIndexedBitmap(QByteArrayView file)
{
    const auto* bytes = reinterpret_cast<const uchar*>(file.data());
    const qsizetype size = file.size();
    if (size < kFileHeader + qsizetype(kInfoHeader) || bytes[0] != 'B' || bytes[1] != 'M')
        return {};
    const quint32 declaredSize = field<quint32>(bytes, 2);
    const quint32 pixelOffset = field<quint32>(bytes, 10);
    const qint32 width = field<qint32>(bytes, 18);
    const qint32 height = field<qint32>(bytes, 22);  // negative would mean top row first
    if (declaredSize != quint64(size) || field<quint32>(bytes, 14) != kInfoHeader || width <= 0 || height <= 0 ||
        field<quint16>(bytes, 26) != 1 || field<quint16>(bytes, 28) != 24 || field<quint32>(bytes, 30) != 0)
        return {};
    const qint64 stride = (qint64(width) * 3 + 3) & ~qint64(3);  // rows are padded to whole 32-bit words
    if (pixelOffset < kFileHeader + kInfoHeader || pixelOffset > quint64(size) ||
        stride > (size - qint64(pixelOffset)) / height)
        return {};

    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    uchar* out = image.bits();
    const qsizetype outStride = image.bytesPerLine();
    Palette palette;
    for (qint32 y = 0; y < height; ++y) {
        const uchar* in = bytes + pixelOffset + qint64(height - 1 - y) * stride;
        uchar* row = out + y * outStride;
        for (qint32 x = 0; x < width; ++x, in += 3) {
            const int index = palette.indexOf(qRgb(in[2], in[1], in[0]));
            if (index < 0)
                return {};
            row[x] = uchar(index);
        }
    }
    image.setColorTable(palette.colours());
    return image;
}

}  // namespace assets
