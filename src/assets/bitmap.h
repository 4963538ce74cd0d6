#pragma once

#include <QByteArrayView>
#include <QImage>

namespace assets {

// Decodes a Windows bitmap laid out as the backdrop is: a 40-byte information
// header, 24 bits a pixel, no compression, bottom row first. The result is
// Format_Indexed8, its colour table in the order the colours first turn up:
// the same pixels as 32-bit ones in a quarter of the memory. Any other layout,
// a file whose headers disagree with its length, or a 257th colour gives a
// null image rather than a wrong one.
QImage decodeIndexedBitmap(QByteArrayView bytes);

}  // namespace assets
