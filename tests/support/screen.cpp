/*
 * Captures a widget's pixels and isolates ink so a caption drawn in a window can be compared pixel
 * for pixel with the same text drawn by Qt alone. bounds finds the smallest box of pixels that a
 * predicate calls ink, and cropped copies that box keeping only those pixels; addedInk and textInk
 * both run these two steps with their own predicate. Colours are compared with the alpha byte
 * forced to full, so only red, green and blue decide. expectCaptionInk takes the region's
 * commonest colour as background before building both images.
 */
#include "screen.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace test {

namespace {

// Unites a one-pixel rectangle for each ink pixel; with no ink the box stays null, and the final
// intersection clips it to the image.
QRect bounds(const QImage& image, const QRect& region, auto&& isInk)
{
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (isInk(x, y))
                box |= QRect(x, y, 1, 1);
    return box & image.rect();
}

QImage cropped(const QImage& image, const QRect& box, QRgb background, auto&& isInk)
{
    // No ink gives a null image, which expectCaptionInk reports as nothing drawn.
    if (box.isEmpty())
        return {};
    QImage out(box.size(), QImage::Format_RGB32);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            const QPoint at = box.topLeft() + QPoint(x, y);
            // Non-ink pixels inside the box, such as the hole of an "o", become background, so two
            // crops match whatever lay between the strokes.
            out.setPixel(x, y, isInk(at.x(), at.y()) ? image.pixel(at) : background);
        }
    return out;
}

}  // namespace

QImage shot(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

std::map<QRgb, int> colourCounts(const QImage& image, const QRect& region)
{
    std::map<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    return counts;
}

QRgb mostCommon(const QImage& image, const QRect& region)
{
    const auto counts = colourCounts(image, region);
    // On a tie max_element keeps the first, and the map is ordered by value, so the lowest colour
    // value wins.
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

QImage addedInk(const QImage& before, const QImage& after, const QRect& region, QRgb background)
{
    const auto isInk = [&](int x, int y) {
        const QRgb p = after.pixel(x, y) | 0xFF000000u;
        // Ink must differ from both the background and the empty window, so borders and other
        // controls already drawn there are left out.
        return p != (background | 0xFF000000u) && p != (before.pixel(x, y) | 0xFF000000u);
    };
    return cropped(after, bounds(after, region, isInk), background, isInk);
}

QImage textInk(const QString& text, const QFont& font, QRgb ink, QRgb background)
{
    const QFontMetrics metrics(font);
    // A line height of margin on every side keeps glyphs that overhang their advance or ascent
    // inside the image before cropping trims it.
    const int margin = metrics.height();
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, 3 * metrics.height(), QImage::Format_RGB32);
    image.fill(background);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(QColor::fromRgb(ink));
        p.drawText(QPoint(margin, margin + metrics.ascent()), text);
    }
    const auto isInk = [&](int x, int y) { return (image.pixel(x, y) | 0xFF000000u) != (background | 0xFF000000u); };
    return cropped(image, bounds(image, image.rect(), isInk), background, isInk);
}

void expectCaptionInk(const QImage& empty, const QImage& shown, const QRect& region, const QWidget* control,
                      const QString& text)
{
    const QRgb background = mostCommon(shown, region);
    const QImage ink = addedInk(empty, shown, region, background);
    const QImage expected =
        textInk(text, control->font(), control->palette().color(QPalette::WindowText).rgb(), background);
    EXPECT_FALSE(ink.isNull()) << text.toStdString() << ": nothing drawn";
    EXPECT_EQ(ink, expected) << "drawn " << ink.width() << "x" << ink.height() << ", \"" << text.toStdString()
                             << "\" is " << expected.width() << "x" << expected.height();
}

}  // namespace test
