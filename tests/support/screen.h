#pragma once

// Reading what a window shows: its pixels, the colours a region holds, and
// the ink that a caption leaves.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <map>

class QWidget;

namespace test {

// The widget as it is drawn now, one 32-bit pixel for each pixel on screen.
QImage shot(QWidget* widget);

// How many pixels of each colour the region holds.
std::map<QRgb, int> colourCounts(const QImage& image, const QRect& region);

// The colour that most pixels of the region have.
QRgb mostCommon(const QImage& image, const QRect& region);

// What `after` draws in the region over its background that `before` does
// not, cropped to the smallest rectangle holding it, every other pixel of that
// rectangle set to the background; a null image where there is none.
QImage addedInk(const QImage& before, const QImage& after, const QRect& region, QRgb background);

// The same for a text that Qt alone draws in the font and colour on the
// background: what a caption of that text must leave.
QImage textInk(const QString& text, const QFont& font, QRgb ink, QRgb background);

// Expects the ink that `shown` adds over `empty` (the same window with the
// control's caption emptied) in the region to be the text as Qt alone draws
// it in the control's font and text colour, on the region's commonest colour.
void expectCaptionInk(const QImage& empty, const QImage& shown, const QRect& region, const QWidget* control,
                      const QString& text);

}  // namespace test
