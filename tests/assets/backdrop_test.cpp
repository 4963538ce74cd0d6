#include "pictures.h"

#include <QFile>
#include <QSet>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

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
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

TEST(BackdropFile, IsAnUncompressedBottomUp24BitBitmap)
{
    const QByteArray bmp = backdropFile();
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

TEST(BackdropFile, FirstStoredRowIsTheBottomRow)
{
    const QByteArray bmp = backdropFile();
    ASSERT_EQ(bmp.size(), 1081854);
    const QImage& img = assets::backdrop();
    const auto* px = reinterpret_cast<const uchar*>(bmp.constData()) + 54;
    for (int x = 0; x < 600; ++x) {
        const QRgb c = img.pixel(x, 600);
        ASSERT_EQ(px[3 * x], qBlue(c)) << x;
        ASSERT_EQ(px[3 * x + 1], qGreen(c)) << x;
        ASSERT_EQ(px[3 * x + 2], qRed(c)) << x;
    }
}

bool isRedBlueLevel(int v) { return v >= 111 && (v % 16 == 0 || v % 16 == 15); }
bool isGreenLevel(int v) { return v >= 7 && v <= 144 && (v % 8 == 0 || v % 8 == 7); }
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
            const QRgb c = img.pixel(x, y) | 0xff000000u;
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            ASSERT_GE(r, g) << x << "," << y;
            ASSERT_GE(b, g) << x << "," << y;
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
