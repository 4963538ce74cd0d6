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

// A theme whose every role has a colour of its own: each system colour must
// come from the one role that plays its part, and follow a change of theme.
TEST(Colors, TopBitNamesASystemColourOfTheTheme)
{
    QPalette theme;
    const struct {
        QPalette::ColorRole role;
        QColor color;
    } roles[] = {
        {QPalette::Window, QColor(1, 2, 3)},       {QPalette::WindowText, QColor(4, 5, 6)},
        {QPalette::Base, QColor(7, 8, 9)},         {QPalette::Text, QColor(10, 11, 12)},
        {QPalette::Button, QColor(13, 14, 15)},    {QPalette::ButtonText, QColor(16, 17, 18)},
        {QPalette::Highlight, QColor(19, 20, 21)}, {QPalette::AlternateBase, QColor(22, 23, 24)},
    };
    for (const auto& r : roles)
        theme.setColor(r.role, r.color);
    QGuiApplication::setPalette(theme);

    // clang-format off
    const struct {
        tk::Color color;
        QColor shown;
    } cases[] = {
        {tk::kSystemWindowBackground, QColor(7, 8, 9)},     // behind a window's content, as in a text field
        {tk::kSystemWindowText, QColor(10, 11, 12)},        // the text on it
        {tk::kSystemButtonFace, QColor(13, 14, 15)},
        {tk::kSystemButtonText, QColor(16, 17, 18)},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color);
        EXPECT_EQ(tk::toQColor(c.color), c.shown);
    }
    QGuiApplication::setPalette(QPalette());
}

TEST(Colors, AnUnknownSystemColourIsAFailure) { EXPECT_THROW(tk::toQColor(0x800000FFu), tk::Failure); }

}  // namespace
