/*
 * Tests for the backdrop picture and the decoder behind it. One group checks the embedded BMP
 * resource itself: its header fields, its uncompressed storage, and that its first stored row is
 * the image's bottom row. A second group feeds bitmaps built by makeBitmap to decodeIndexedBitmap
 * and checks exact pixels across padded rows, the 256-colour limit, and a null result for every
 * wrong layout or header mismatch. The last test checks the backdrop's content through colour
 * levels, the share of flat ground, and where the subject lies.
 */
#include "bitmap.h"
#include "pictures.h"

#include <QFile>
#include <QList>
#include <QResource>
#include <QSet>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// Reads the whole resource. If it cannot be opened the result is empty, and the callers' size
// assertions then fail before any field is read.
QByteArray backdropFile()
{
    QFile f(QStringLiteral(":/assets/backdrop.bmp"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

template <class T>
T field(const QByteArray& bytes, int offset)
{
    // Reads sizeof(T) bytes with no alignment need, so offset + sizeof(T) must not pass the end.
    // Every caller asserts the size first.
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

TEST(BackdropFile, IsAnUncompressedBottomUp24BitBitmap)
{
    const QByteArray bmp = backdropFile();
    // 54 header bytes plus 601 rows of 1800 bytes gives 1081854. 600 pixels × 3 bytes is already a
    // multiple of 4, so the rows carry no padding.
    ASSERT_EQ(bmp.size(), 1081854);
    EXPECT_EQ(bmp.left(2), "BM");
    EXPECT_EQ(field<quint32>(bmp, 2), 1081854u);  // file size
    EXPECT_EQ(field<quint32>(bmp, 6), 0u);        // reserved
    EXPECT_EQ(field<quint32>(bmp, 10), 54u);      // pixels follow the two headers
    EXPECT_EQ(field<quint32>(bmp, 14), 40u);      // information header size
    EXPECT_EQ(field<qint32>(bmp, 18), 600);
    EXPECT_EQ(field<qint32>(bmp, 22), 601);  // positive: bottom row first
    EXPECT_EQ(field<quint16>(bmp, 26), 1);   // planes
    EXPECT_EQ(field<quint16>(bmp, 28), 24);  // bits per pixel
    EXPECT_EQ(field<quint32>(bmp, 30), 0u);  // no compression
    EXPECT_EQ(field<qint32>(bmp, 38), 0);    // pixels per metre, across
    EXPECT_EQ(field<qint32>(bmp, 42), 0);    // and down
    EXPECT_EQ(field<quint32>(bmp, 46), 0u);  // no palette
}

TEST(BackdropFile, IsStoredUncompressed)
{
    // Decoding reads the file's bytes where the program is mapped.
    const QResource resource(QStringLiteral(":/assets/backdrop.bmp"));
    ASSERT_TRUE(resource.isValid());
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    // The resource's size equals the size the header declares, so nothing trails the pixels.
    EXPECT_EQ(resource.size(), 1081854);
}

TEST(BackdropFile, FirstStoredRowIsTheBottomRow)
{
    const QByteArray bmp = backdropFile();
    ASSERT_EQ(bmp.size(), 1081854);
    const QImage& img = assets::backdrop();
    // The first row starts just past the 54 header bytes. Because the file is bottom-up, this row
    // is image row 600, the last of 601.
    const auto* px = reinterpret_cast<const uchar*>(bmp.constData()) + 54;
    for (int x = 0; x < 600; ++x) {
        const QRgb c = img.pixel(x, 600);
        // BMP stores each pixel as blue, green, red.
        ASSERT_EQ(px[3 * x], qBlue(c)) << x;
        ASSERT_EQ(px[3 * x + 1], qGreen(c)) << x;
        ASSERT_EQ(px[3 * x + 2], qRed(c)) << x;
    }
}

// Converting both sides to one format makes == compare colours rather than storage.
QImage asRgb32(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

TEST(Backdrop, IsEightBitsAPixelAndTheSameAsQtReadsIt)
{
    // The program's decoding comes first: it hands the file's pages back,
    // and a later read must still find the file whole.
    const QImage& img = assets::backdrop();
    ASSERT_EQ(img.format(), QImage::Format_Indexed8);
    const QList<QRgb> table = img.colorTable();
    // An 8-bit index can address at most 256 entries.
    EXPECT_LE(table.size(), 256);
    EXPECT_EQ(QSet<QRgb>(table.begin(), table.end()).size(), table.size());  // no colour twice

    // Qt's own BMP reader serves as the reference decoding.
    const QImage reference = QImage::fromData(backdropFile(), "BMP");
    ASSERT_FALSE(reference.isNull());
    EXPECT_TRUE(asRgb32(img) == asRgb32(reference));
}

// Writes a little-endian field into the buffer in place, as the BMP headers need.
void setField32(QByteArray& bmp, int offset, quint32 v) { qToLittleEndian(v, bmp.data() + offset); }
void setField16(QByteArray& bmp, int offset, quint16 v) { qToLittleEndian(v, bmp.data() + offset); }

// A 24-bit bottom-up bitmap in the backdrop's layout, rows padded to 32 bits
// with junk that a decoder must skip.
QByteArray makeBitmap(int width, int height, const std::function<QRgb(int, int)>& colourAt)
{
    // Rows are padded to a multiple of 4 bytes: width 1 gives (3 + 3) & ~3 = 4, width 3 gives 12,
    // and width 5 gives (15 + 3) & ~3 = 16.
    const int stride = (width * 3 + 3) & ~3;
    // Filling with 0xA5 leaves junk in every padding byte. Header bytes 30 to 53 are zeroed below.
    QByteArray bmp(54 + stride * height, char(0xA5));
    bmp[0] = 'B';
    bmp[1] = 'M';
    setField32(bmp, 2, quint32(bmp.size()));
    setField32(bmp, 6, 0);
    setField32(bmp, 10, 54);
    setField32(bmp, 14, 40);
    setField32(bmp, 18, quint32(width));
    // A positive height marks the rows as stored bottom-up.
    setField32(bmp, 22, quint32(height));
    setField16(bmp, 26, 1);
    setField16(bmp, 28, 24);
    // Zeroes the six 4-byte fields from compression to important colours, so there is no
    // compression and no palette.
    for (int offset = 30; offset < 54; offset += 4)
        setField32(bmp, offset, 0);
    for (int y = 0; y < height; ++y) {
        // Image row y is stored at row height - 1 - y. With height 2, y = 0 lands in the second
        // stored row.
        char* row = bmp.data() + 54 + (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const QRgb c = colourAt(x, y);
            row[3 * x] = char(qBlue(c));
            row[3 * x + 1] = char(qGreen(c));
            row[3 * x + 2] = char(qRed(c));
        }
    }
    return bmp;
}

// The red channel y × width + x differs for each pixel up to 256 pixels, which covers every size
// tested, the largest being 16 × 16.
QRgb distinct(int x, int y, int width) { return qRgb(y * width + x, 255 - x, 7 * y); }

TEST(IndexedBitmap, DecodesEveryPixelOfPaddedRowsInPlace)
{
    // The sizes need 1, 3, 1 and 0 padding bytes a row: strides 4, 12, 16 and 48.
    for (QSize size : {QSize(1, 1), QSize(3, 2), QSize(5, 7), QSize(16, 16)}) {
        const int w = size.width();
        const QByteArray bmp = makeBitmap(w, size.height(), [w](int x, int y) { return distinct(x, y, w); });
        const QImage img = assets::decodeIndexedBitmap(bmp);
        ASSERT_EQ(img.format(), QImage::Format_Indexed8) << w << "x" << size.height();
        ASSERT_EQ(img.size(), size);
        // Every pixel is a distinct colour, so the table holds one entry a pixel. At 16 × 16 that
        // is exactly the 256 limit.
        EXPECT_EQ(img.colorCount(), w * size.height());
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(img.pixel(x, y), distinct(x, y, w)) << x << "," << y << " of " << w << "x" << size.height();
        EXPECT_TRUE(asRgb32(img) == asRgb32(QImage::fromData(bmp, "BMP")));
    }
}

TEST(IndexedBitmap, HoldsAtMost256Colours)
{
    // 256 greys and a seventeenth column repeating the first grey, but for the
    // top row's last pixel, which is read last.
    const auto image = [](QRgb lastRead) {
        // 17 × 16 bitmap. Columns 0 to 15 carry greys 0 to 255 as x + 16y; column 16 is black
        // except at y = 0.
        return makeBitmap(17, 16, [lastRead](int x, int y) {
            if (x == 16)
                return y == 0 ? lastRead : qRgb(0, 0, 0);
            const int v = x + 16 * y;
            return qRgb(v, v, v);
        });
    };
    // With black as the last pixel nothing new appears, so the table stays at 256.
    const QImage full = assets::decodeIndexedBitmap(image(qRgb(0, 0, 0)));
    EXPECT_EQ(full.colorCount(), 256);
    EXPECT_EQ(full.pixel(16, 0), qRgb(0, 0, 0));
    // qRgb(1, 0, 0) would be a 257th colour, and the decoder must refuse the whole image rather
    // than drop it.
    EXPECT_TRUE(assets::decodeIndexedBitmap(image(qRgb(1, 0, 0))).isNull());
}

// A named change to a good bitmap; `apply` edits a copy in place.
struct Fault {
    const char* what;
    std::function<void(QByteArray&)> apply;
};

TEST(IndexedBitmap, RefusesAnyOtherLayoutOrAFileThatDisagreesWithItsHeaders)
{
    const Fault faults[] = {
        {"empty", [](QByteArray& b) { b.clear(); }},
        {"headers only, cut short", [](QByteArray& b) { b.truncate(53); }},
        {"not BM", [](QByteArray& b) { b[1] = 'A'; }},
        {"declared size one more", [](QByteArray& b) { setField32(b, 2, quint32(b.size() + 1)); }},
        {"last byte missing", [](QByteArray& b) { b.chop(1); }},
        {"last row missing, size matching",
         [](QByteArray& b) {
             // 12 bytes is one stride of the 3-pixel image, so this removes one whole row. The
             // header size is then made to match, leaving only the pixel data short.
             b.chop(12);
             setField32(b, 2, quint32(b.size()));
         }},
        {"pixels start inside the headers", [](QByteArray& b) { setField32(b, 10, 53); }},
        {"pixels start past the end", [](QByteArray& b) { setField32(b, 10, quint32(b.size() + 1)); }},
        {"pixels start one byte late", [](QByteArray& b) { setField32(b, 10, 55); }},
        {"larger information header", [](QByteArray& b) { setField32(b, 14, 108); }},
        {"no width", [](QByteArray& b) { setField32(b, 18, 0); }},
        {"no height", [](QByteArray& b) { setField32(b, 22, 0); }},
        {"top row first", [](QByteArray& b) { setField32(b, 22, quint32(-3)); }},
        {"huge width", [](QByteArray& b) { setField32(b, 18, 0x7fffffff); }},
        {"two planes", [](QByteArray& b) { setField16(b, 26, 2); }},
        {"32 bits a pixel", [](QByteArray& b) { setField16(b, 28, 32); }},
        {"8 bits a pixel", [](QByteArray& b) { setField16(b, 28, 8); }},
        {"run-length compressed", [](QByteArray& b) { setField32(b, 30, 1); }},
        {"bit fields", [](QByteArray& b) { setField32(b, 30, 3); }},
    };
    // 54 + 3 rows × 12 bytes = 90 bytes, each row with 3 padding bytes.
    const QByteArray good = makeBitmap(3, 3, [](int x, int y) { return distinct(x, y, 3); });
    // Without this check, a decoder that refused everything would pass every fault.
    ASSERT_FALSE(assets::decodeIndexedBitmap(good).isNull());
    for (const Fault& f : faults) {
        QByteArray bmp = good;
        f.apply(bmp);
        EXPECT_TRUE(assets::decodeIndexedBitmap(bmp).isNull()) << f.what;
    }
}

// Accepts levels from 111 up whose low four bits are all 0 or all 1, such as 112 or 127. Green
// works the same on its low three bits within 7 to 144, such as 7, 8, 15 or 144.
bool isRedBlueLevel(int v) { return v >= 111 && (v % 16 == 0 || v % 16 == 15); }
bool isGreenLevel(int v) { return v >= 7 && v <= 144 && (v % 8 == 0 || v % 8 == 7); }
// Ground is within 1 of (223, 120, 224) in each channel.
bool isGround(QRgb c)
{
    return std::abs(qRed(c) - 223) <= 1 && std::abs(qGreen(c) - 120) <= 1 && std::abs(qBlue(c) - 224) <= 1;
}

TEST(Backdrop, IsAPinkTintedPhotographOnAFlatGround)
{
    const QImage& img = assets::backdrop();
    ASSERT_EQ(img.size(), QSize(600, 601));

    int ground = 0, groundLeft = 0, redNearBlue = 0;
    bool darkest = false, brightest = false;
    QSet<QRgb> colours;
    for (int y = 0; y < 601; ++y) {
        for (int x = 0; x < 600; ++x) {
            // Alpha is forced to 255 so equality with qRgb values holds.
            const QRgb c = img.pixel(x, y) | 0xff000000u;
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            // Green never above red or blue is the pink tint.
            ASSERT_GE(r, g) << x << "," << y;
            ASSERT_GE(b, g) << x << "," << y;
            // The red check needs at least 112, which excludes the level 111 that isRedBlueLevel
            // allows.
            ASSERT_TRUE(isRedBlueLevel(r) && r >= 112) << "red " << r << " at " << x << "," << y;
            ASSERT_TRUE(isRedBlueLevel(b)) << "blue " << b << " at " << x << "," << y;
            ASSERT_TRUE(isGreenLevel(g)) << "green " << g << " at " << x << "," << y;
            darkest |= c == qRgb(112, 7, 111);
            brightest |= c == qRgb(255, 144, 255);
            redNearBlue += std::abs(r - b) <= 16;
            colours.insert(c);
            if (isGround(c)) {
                ++ground;
                groundLeft += x < 320;
            }
        }
    }
    // 360600 pixels; the 95% bound below is 342570.
    const int total = 600 * 601;
    EXPECT_TRUE(darkest);
    EXPECT_TRUE(brightest);
    EXPECT_GE(redNearBlue, total * 95 / 100);
    EXPECT_NEAR(double(ground) / total, 0.76, 0.01);
    // The subject keeps to the left, where the plan's frame does not cover it.
    const int subject = total - ground, subjectLeft = 320 * 601 - groundLeft;
    EXPECT_GE(subjectLeft, subject * 9 / 10);
    // A real photograph, not a few flat areas.
    EXPECT_GE(colours.size(), 100);
}

}  // namespace
