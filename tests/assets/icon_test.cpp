/*
 * Tests for the program's icon. readIcon parses the ICO resource by hand into IconImage records
 * with pixels listed top row first. The tests check the three images' sizes and depths, the
 * 16-colour palette, exact colour counts, and that the monochrome image follows the colour image's
 * mask and its split between light and dark. They also check that programIcon() offers 16 and 32
 * pixel sizes that show the colour drawing.
 */
#include "pictures.h"

#include <QFile>
#include <QPixmap>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Little-endian, byte by byte: the callers check sizes, and a plain loop keeps
// the compiler from seeing a read past an empty array's one byte.
template <class T>
T field(const QByteArray& bytes, int offset)
{
    // Builds the value from byte i shifted 8 × i, low byte first.
    T value = 0;
    for (int i = 0; i < int(sizeof(T)); ++i)
        value = T(value | T(quint8(bytes.at(offset + i))) << (8 * i));
    return value;
}

// One image of an icon file, decoded by hand so the test does not rely on the
// reader that the program itself uses.
struct IconImage {
    // Width, height and colour count come from the directory entry; bits come from the image's own
    // header.
    int width = 0, height = 0, bits = 0, colourCount = 0;
    std::vector<QRgb> palette;
    std::vector<int> index;    // palette index per pixel, top row first
    std::vector<bool> andBit;  // AND mask per pixel, top row first
};

std::vector<IconImage> readIcon(const QByteArray& ico)
{
    std::vector<IconImage> images;
    // The ICO header needs reserved 0 and type 1; any other start gives an empty list.
    if (ico.size() < 6 || field<quint16>(ico, 0) != 0 || field<quint16>(ico, 2) != 1)
        return images;
    const int count = field<quint16>(ico, 4);
    for (int i = 0; i < count; ++i) {
        // 16-byte directory entries follow the 6-byte header.
        const int entry = 6 + 16 * i;
        IconImage img;
        img.width = quint8(ico[entry]);
        img.height = quint8(ico[entry + 1]);
        img.colourCount = quint8(ico[entry + 2]);
        // Bytes 8 and 12 of an entry hold the image's size and offset.
        const int offset = int(field<quint32>(ico, entry + 12));
        const int size = int(field<quint32>(ico, entry + 8));
        // 40 is the information header size; an image that overruns the file ends parsing with an
        // empty list.
        if (offset + size > ico.size() || field<quint32>(ico, offset) != 40)
            return {};
        EXPECT_EQ(field<qint32>(ico, offset + 4), img.width);
        EXPECT_EQ(field<qint32>(ico, offset + 8), 2 * img.height);  // colour bits and mask
        // The directory's bit count must agree with the image header's.
        EXPECT_EQ(field<quint16>(ico, entry + 6), field<quint16>(ico, offset + 14));
        img.bits = field<quint16>(ico, offset + 14);
        // 4 bits give 16 palette entries and 1 bit gives 2. Each entry is 4 bytes stored blue,
        // green, red.
        const int paletteSize = 1 << img.bits;
        const int paletteAt = offset + 40;
        for (int p = 0; p < paletteSize; ++p) {
            const auto* q = reinterpret_cast<const uchar*>(ico.constData()) + paletteAt + 4 * p;
            img.palette.push_back(qRgb(q[2], q[1], q[0]));
        }
        // Rows pad to 32 bits. At 32 wide and 4 bits that is 16 bytes; at 16 wide it is 8. Either
        // mask row is 4 bytes.
        const int xorStride = ((img.width * img.bits + 31) / 32) * 4;
        const int andStride = ((img.width + 31) / 32) * 4;
        const int xorAt = paletteAt + 4 * paletteSize;
        // The AND mask follows the colour rows and must end within the entry's declared size.
        const int andAt = xorAt + xorStride * img.height;
        if (andAt + andStride * img.height > offset + size)
            return {};
        const auto* bytes = reinterpret_cast<const uchar*>(ico.constData());
        for (int y = 0; y < img.height; ++y) {
            const int stored = img.height - 1 - y;  // bottom row first
            for (int x = 0; x < img.width; ++x) {
                const int bit = x * img.bits;
                const uchar byte = bytes[xorAt + stored * xorStride + bit / 8];
                // Pixels pack high bits first. With 4 bits, x = 0 shifts by 4 for the high nibble
                // and x = 1 shifts by 0 for the low nibble.
                img.index.push_back((byte >> (8 - img.bits - bit % 8)) & (paletteSize - 1));
                const uchar mask = bytes[andAt + stored * andStride + x / 8];
                // Mask bits run from the most significant bit, one pixel each.
                img.andBit.push_back((mask >> (7 - x % 8)) & 1);
            }
        }
        images.push_back(img);
    }
    return images;
}

// A missing resource gives no images, which fails each test's size assertion.
std::vector<IconImage> programIconFile()
{
    QFile f(QStringLiteral(":/assets/program.ico"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return readIcon(f.readAll());
}

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kLightGray = qRgb(192, 192, 192);
constexpr QRgb kDarkGray = qRgb(128, 128, 128);
constexpr QRgb kCyan = qRgb(0, 255, 255);
// qRgb sets alpha to 255, so 0 cannot equal any palette colour.
constexpr QRgb kTransparent = 0;  // key for pixels outside the drawing

// Colour images: a pixel with AND 1 and colour index 0 leaves the screen as it
// is; counted as transparent.
std::map<QRgb, int> colourCounts(const IconImage& img)
{
    std::map<QRgb, int> counts;
    for (std::size_t i = 0; i < img.index.size(); ++i) {
        if (img.andBit[i]) {
            EXPECT_EQ(img.index[i], 0) << "pixel " << i << " outside the drawing tints the screen";
            ++counts[kTransparent];
        } else {
            // A pixel with AND 0 is counted by its palette colour.
            ++counts[img.palette[img.index[i]]];
        }
    }
    return counts;
}

TEST(ProgramIcon, FileHoldsThreeImages)
{
    const auto images = programIconFile();
    ASSERT_EQ(images.size(), 3u);
    // Each row holds width, height, bits and declared colour count. The 1-bit image declares 2
    // colours.
    const int expected[3][4] = {{32, 32, 4, 16}, {16, 16, 4, 16}, {32, 32, 1, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(images[i].width, expected[i][0]) << i;
        EXPECT_EQ(images[i].height, expected[i][1]) << i;
        EXPECT_EQ(images[i].bits, expected[i][2]) << i;
        EXPECT_EQ(images[i].colourCount, expected[i][3]) << i;
    }
}

TEST(ProgramIcon, ColourImagesUseTheStandardPalette)
{
    const std::vector<QRgb> standard = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    const auto images = programIconFile();
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].palette, standard);
    EXPECT_EQ(images[1].palette, standard);
}

TEST(ProgramIcon, ColourImagesHaveTheirPixelCounts)
{
    const auto images = programIconFile();
    ASSERT_EQ(images.size(), 3u);
    // 698 + 190 + 83 + 19 + 18 + 16 = 1024 = 32 × 32, and the small counts add to 256 = 16 × 16.
    const std::map<QRgb, int> large = {{kTransparent, 698}, {kWhite, 190},   {kBlack, 83},
                                       {kLightGray, 19},    {kDarkGray, 18}, {kCyan, 16}};
    const std::map<QRgb, int> small = {{kTransparent, 160}, {kBlack, 42},   {kWhite, 36},
                                       {kCyan, 8},          {kDarkGray, 6}, {kLightGray, 4}};
    EXPECT_EQ(colourCounts(images[0]), large);
    EXPECT_EQ(colourCounts(images[1]), small);
}

TEST(ProgramIcon, BlackAndWhiteImageInvertsAroundTheSameDrawing)
{
    const auto images = programIconFile();
    ASSERT_EQ(images.size(), 3u);
    const IconImage& colour = images[0];
    const IconImage& mono = images[2];
    // Index 0 is black and index 1 is white.
    ASSERT_EQ(mono.palette, (std::vector<QRgb>{kBlack, kWhite}));
    int inverting = 0;
    for (std::size_t i = 0; i < mono.index.size(); ++i) {
        // Outside the drawing: AND 1 with a white XOR inverts the screen.
        EXPECT_EQ(bool(mono.andBit[i]), bool(colour.andBit[i])) << "pixel " << i;
        if (mono.andBit[i]) {
            EXPECT_EQ(mono.palette[mono.index[i]], kWhite) << "pixel " << i;
            ++inverting;
        } else {
            // Dark parts of the drawing stay dark, light parts light.
            const QRgb c = colour.palette[colour.index[i]];
            // White and light grey count as light; every other colour maps to black.
            const QRgb expected = (c == kWhite || c == kLightGray) ? kWhite : kBlack;
            EXPECT_EQ(mono.palette[mono.index[i]], expected) << "pixel " << i;
        }
    }
    // 698 equals the transparent count of the large colour image.
    EXPECT_EQ(inverting, 698);
}

TEST(ProgramIcon, LoadsAsAnIconOfBothSizes)
{
    const QIcon icon = assets::programIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    // The colour drawing is the one shown, with its cyan title bar.
    for (int size : {16, 32}) {
        const QImage img = icon.pixmap(size, size).toImage();
        int cyan = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                cyan += (img.pixel(x, y) | 0xff000000u) == kCyan && qAlpha(img.pixel(x, y)) == 255;
        // 16 and 8 are the cyan counts of the colour images, so the colour drawing is the one
        // used.
        EXPECT_EQ(cyan, size == 32 ? 16 : 8) << size;
    }
}

}  // namespace
