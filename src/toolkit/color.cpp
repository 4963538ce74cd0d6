/*
 * Converts a tk::Color to a QColor. When the top bit is clear, the value holds red, green and blue
 * bytes; otherwise one of four system colours is read from the current application palette.
 */
#include "color.h"

#include "failure.h"

#include <QGuiApplication>
#include <QPalette>

namespace tk {

QColor toQColor(Color color)
{
    // For example, 0x00FF8000 gives red 0, green 128 and blue 255.
    if (!(color & 0x80000000u))
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case kSystemWindowBackground: return palette.color(QPalette::Base);
    case kSystemWindowText: return palette.color(QPalette::Text);
    case kSystemButtonFace: return palette.color(QPalette::Button);
    case kSystemButtonText: return palette.color(QPalette::ButtonText);
    // Any other value with the top bit set raises an invalid-property failure.
    default: throw Failure(ErrorCode::InvalidPropertyValue);
    }
}

}  // namespace tk
