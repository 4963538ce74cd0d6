#include "color.h"
#include "failure.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(Colors, LowBytesAreRedGreenBlue)
{
    // clang-format off
    const struct {
        tk::Color color;
        QColor rgb;
    } cases[] = {
        {0x00FF80FF, QColor(0xFF, 0x80, 0xFF)},  // the main window's pink
        {0x000000FF, QColor(0xFF, 0x00, 0x00)},
        {0x0000FF00, QColor(0x00, 0xFF, 0x00)},
        {0x00FF0000, QColor(0x00, 0x00, 0xFF)},
        {0x00123456, QColor(0x56, 0x34, 0x12)},
        {0x00FFFF00, QColor(0x00, 0xFF, 0xFF)},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color);
        EXPECT_EQ(tk::toQColor(c.color), c.rgb);
    }
}

TEST(Colors, TopBitNamesASystemColourFromThePalette)
{
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(tk::toQColor(tk::kSystemWindowBackground), palette.color(QPalette::Base));
    EXPECT_EQ(tk::toQColor(tk::kSystemWindowText), palette.color(QPalette::Text));
    EXPECT_EQ(tk::toQColor(tk::kSystemButtonFace), palette.color(QPalette::Button));
    EXPECT_EQ(tk::toQColor(tk::kSystemButtonText), palette.color(QPalette::ButtonText));
}

TEST(Colors, AnUnknownSystemColourIsAFailure) { EXPECT_THROW(tk::toQColor(0x800000FFu), tk::Failure); }

}  // namespace
