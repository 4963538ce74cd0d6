/*
 * Checks the toolkit's controls against the Qt widgets they create inside a host QWidget. Each
 * control is built from a ControlDesc whose twip sizes become pixels at 15 twips to a pixel. The
 * tests read and write each control through its own accessors, and the progress bar also through
 * late-bound access by name or by dispatch id. Several tests delete the host first, which takes
 * the control's widget with it and turns the tested accesses into ObjectRequired failures.
 */
#include "controls.h"
#include "failure.h"
#include "helpers.h"
#include "screen.h"

#include <QFontMetrics>
#include <QProgressBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

using namespace tk;
using test::expectFailure;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// clang-format off
constexpr ControlDesc kStrip = {.name = "Strip", .kind = Kind::PictureBox, .left = 150, .top = 240,
                                .width = 6585, .height = 240};
// Range 0 to 100; left 120, top 240, width 6855 and height 255 twips give the pixel rectangle (8,
// 16, 457, 17) checked below.
constexpr ControlDesc kBar = {.name = "Bar", .kind = Kind::ProgressBar, .left = 120, .top = 240,
                              .width = 6855, .height = 255, .min = 0, .max = 100};
constexpr ControlDesc kLabel = {.name = "Label", .kind = Kind::Label, .width = 3000, .height = 300,
                                .caption = "SEX"};
constexpr ControlDesc kFrame = {.name = "Frame", .kind = Kind::Frame, .width = 7095, .height = 615};
// clang-format on

// --- picture box height

TEST(PictureBoxHeight, StartsAtItsStoredHeightInPixels)
{
    QWidget host;
    PictureBox strip(kStrip, &host);
    EXPECT_EQ(strip.height(), 240.0f);
    // 150 / 15 = 10 and 240 / 15 = 16 for the corner, 6585 / 15 = 439 wide and 240 / 15 = 16 high.
    EXPECT_EQ(strip.widget()->geometry(), QRect(10, 16, 439, 16));
}

// A written height is cut down to whole pixels and read back as that many pixels times 15: 320 /
// 15 = 21.33 is held as 21 pixels and reads 315, 7 is under one pixel and reads 0, and 15 * 32767
// is the largest accepted, since one pixel more fails below.
TEST(PictureBoxHeight, WritesAreHeldInWholePixels)
{
    // clang-format off
    const struct {
        float written, read;
    } cases[] = {
        {320, 315},     // 21⅓ pixels
        {80, 75},
        {8270, 8265},
        {8340, 8340},
        {0, 0},
        {7, 0},
        {15 * 32767, 15 * 32767},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        QWidget host;
        PictureBox strip(kStrip, &host);
        strip.setHeight(c.written);
        EXPECT_EQ(strip.height(), c.read);
        // The widget holds the whole pixels, so its height times 15 must be exactly the twips read
        // back.
        EXPECT_EQ(strip.widget()->height() * 15, int(c.read));
        EXPECT_EQ(strip.widget()->width(), 439);  // only the height moves
    }
}

// Each step writes the read height plus 80, so the 5 twips lost to rounding repeat: 315 + 80 = 395
// is 26 pixels, read as 390, and 107 steps end at 240 + 75 * 107 = 8265.
TEST(PictureBoxHeight, GrowingBy80ReadsBack75Higher)
{
    QWidget host;
    PictureBox strip(kStrip, &host);
    for (int n = 1; n <= 107; ++n) {
        strip.setHeight(strip.height() + 80);
        ASSERT_EQ(strip.height(), 240.0f + 75 * n) << "step " << n;
    }
}

TEST(PictureBoxHeight, AHeightThatCannotBeHeldFailsAndChangesNothing)
{
    // Negatives down to -0.5, NaN, both infinities and anything from 32768 pixels up fail with
    // InvalidPropertyValue.
    for (float bad : {-1.0f, -15.0f, -0.5f, kNaN, kInf, -kInf, 15.0f * 32768, 1e30f}) {
        SCOPED_TRACE(bad);
        QWidget host;
        PictureBox strip(kStrip, &host);
        // Moves the height off its loaded 240 first, so reading 315 afterwards shows the failed
        // write kept the last value rather than restoring the loaded one.
        strip.setHeight(320);
        expectFailure([&] { strip.setHeight(bad); }, ErrorCode::InvalidPropertyValue);
        EXPECT_EQ(strip.height(), 315.0f);
    }
}

TEST(PictureBoxHeight, AGoneBoxIsAFailure)
{
    auto* host = new QWidget;
    PictureBox strip(kStrip, host);
    delete host;  // takes the box's widget with it
    expectFailure([&] { strip.height(); }, ErrorCode::ObjectRequired);
    expectFailure([&] { strip.setHeight(320); }, ErrorCode::ObjectRequired);
}

// --- picture box drawing

const QImage& redPicture()
{
    static const QImage picture = [] {
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 0));
        return image;
    }();
    return picture;
}

// The picture is drawn unscaled from (0, 0) and a smaller box clips it; 1500 by 600 twips is 100
// by 40 pixels and 450 by 300 is 30 by 20, unless autoSize gives the box the picture's 60 by 30.
TEST(PictureBoxDrawing, ThePictureSitsInTheTopLeftCornerOnTheBackColour)
{
    // clang-format off
    const struct {
        const char* name;
        int width, height;  // twips
        bool autoSize;
        QSize size;         // pixels
    } cases[] = {
        {"larger than its picture", 1500, 600, false, QSize(100, 40)},
        {"smaller: clipped", 450, 300, false, QSize(30, 20)},
        {"sized to its picture", 450, 300, true, QSize(60, 30)},
    };
    // clang-format on
    const QColor red(255, 0, 0), green(0, 255, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ControlDesc desc = {.name = "Picture",
                                  .kind = Kind::PictureBox,
                                  .width = c.width,
                                  .height = c.height,
                                  .backColor = 0x0000FF00,
                                  .autoSize = c.autoSize,
                                  .picture = &redPicture};
        QWidget host;
        PictureBox box(desc, &host);
        // ASSERT stops the case here so the pixel loop never reads past an image of the wrong
        // size.
        ASSERT_EQ(box.widget()->size(), c.size);
        const QImage shown = box.widget()->grab().toImage();
        // ASSERT inside the loop reports the first wrong pixel and stops, instead of one failure
        // per pixel.
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x)
                ASSERT_EQ(QColor(shown.pixel(x, y)), x < 60 && y < 30 ? red : green) << x << "," << y;
    }
}

// --- shapes

TEST(ShapeDrawing, AnOpaqueShapeFillsWithItsBackColourATransparentOneShowsWhatIsBeneath)
{
    // The host is painted yellow, so a transparent shape shows yellow inside and an opaque one its
    // green back colour.
    const QColor yellow(255, 255, 0), green(0, 255, 0);
    const QColor border = toQColor(kSystemWindowText);
    // clang-format off
    const struct {
        const char* name;
        std::optional<BackStyle> style;
        QColor inside;
    } cases[] = {
        {"opaque", BackStyle::Opaque, green},
        {"transparent", BackStyle::Transparent, yellow},
        {"stored without a style", std::nullopt, yellow},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ControlDesc desc = {.name = "Shape",
                                  .kind = Kind::Shape,
                                  .left = 150,
                                  .top = 150,
                                  .width = 300,
                                  .height = 300,
                                  .backColor = 0x0000FF00,
                                  .backStyle = c.style};
        QWidget host;
        // 60 by 60 pixels holds the shape at (10, 10) and leaves (5, 5) outside it for the check
        // of the host's own colour.
        host.resize(60, 60);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, yellow);
        host.setPalette(palette);
        host.setAutoFillBackground(true);
        Shape shape(desc, &host);
        // 150 twips is 10 pixels and 300 is 20, so the outline runs from 10 to 29 on both axes.
        ASSERT_EQ(shape.widget()->geometry(), QRect(10, 10, 20, 20));
        EXPECT_FALSE(shape.takesFocus());
        EXPECT_TRUE(shape.widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
        const QImage shown = host.grab().toImage();
        // (20, 20) is inside the outline, (10, 10) and (29, 29) are its opposite corners, and (5,
        // 5) is outside the shape.
        EXPECT_EQ(QColor(shown.pixel(20, 20)), c.inside);
        EXPECT_EQ(QColor(shown.pixel(10, 10)), border);
        EXPECT_EQ(QColor(shown.pixel(29, 29)), border);
        EXPECT_EQ(QColor(shown.pixel(5, 5)), yellow);
    }
}

// --- progress bar, through late-bound access

TEST(ProgressBarValue, ALoadedBarHoldsZero)
{
    QWidget host;
    ProgressBar bar(kBar, &host);
    const Variant v = lateGet(bar, "Value");
    EXPECT_EQ(v.type(), Variant::Type::Single);
    EXPECT_EQ(v.toSingle(), 0.0f);
    EXPECT_EQ(bar.get(ProgressBar::kValue).toSingle(), 0.0f);
    // 120 / 15 = 8, 240 / 15 = 16, 6855 / 15 = 457 and 255 / 15 = 17.
    EXPECT_EQ(bar.widget()->geometry(), QRect(8, 16, 457, 17));
}

TEST(ProgressBarValue, TakesEveryValueFromZeroToAHundredByNameAndByDispId)
{
    QWidget host;
    ProgressBar bar(kBar, &host);
    auto* drawn = static_cast<QProgressBar*>(bar.widget());
    for (int v = 0; v <= 100; ++v) {
        SCOPED_TRACE(v);
        // The way the scan step does it: read, add one as a single, write.
        if (v % 2)
            latePut(bar, "Value", Variant(float(v)));
        else
            bar.put(ProgressBar::kValue, Variant(float(v)));
        EXPECT_EQ(lateGet(bar, "Value").toSingle(), float(v));
        // Dispatch id 5 reads the same Value as the name, whichever path wrote it.
        EXPECT_EQ(bar.get(5).toSingle(), float(v));
    }
    EXPECT_EQ(drawn->value(), drawn->maximum());  // full at 100
}

// Numeric types are converted to a single, a numeric string is read as its number, and an empty
// Variant counts as zero.
TEST(ProgressBarValue, AcceptsAnyNumericTaggedValue)
{
    // clang-format off
    const struct {
        Variant value;
        float read;
    } cases[] = {
        {Variant(std::int16_t(42)), 42},
        {Variant(42.5), 42.5f},
        {Variant(QStringLiteral("57")), 57},
        {Variant(), 0},
        {Variant(100.0), 100},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        QWidget host;
        ProgressBar bar(kBar, &host);
        // Writes 7 first so an empty Variant reading 0 shows a real write rather than the loaded
        // zero.
        latePut(bar, "Value", Variant(7.0f));
        latePut(bar, "Value", c.value);
        EXPECT_EQ(lateGet(bar, "Value").toSingle(), c.read);
    }
}

// Each bad value must fail the same way by name and by dispatch id: out-of-range values, NaN and
// infinity give InvalidPropertyValue, 1e39 is past the largest single (about 3.4e38) and gives
// Overflow, and non-numeric text gives TypeMismatch.
TEST(ProgressBarValue, RefusesAValueOutsideItsRangeAndKeepsItsValue)
{
    // clang-format off
    const struct {
        Variant value;
        ErrorCode code;
    } cases[] = {
        {Variant(101.0f), ErrorCode::InvalidPropertyValue},
        {Variant(100.5f), ErrorCode::InvalidPropertyValue},
        {Variant(std::int16_t(101)), ErrorCode::InvalidPropertyValue},
        {Variant(-1.0f), ErrorCode::InvalidPropertyValue},
        {Variant(-0.001), ErrorCode::InvalidPropertyValue},
        {Variant(kNaN), ErrorCode::InvalidPropertyValue},
        {Variant(kInf), ErrorCode::InvalidPropertyValue},
        {Variant(1e39), ErrorCode::Overflow},
        {Variant(QStringLiteral("lots")), ErrorCode::TypeMismatch},
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        QWidget host;
        ProgressBar bar(kBar, &host);
        auto* drawn = static_cast<QProgressBar*>(bar.widget());
        latePut(bar, "Value", Variant(100.0f));
        // Taken after writing 100 so the last check shows the widget still draws 100 after both
        // refused writes.
        const int drawnBefore = drawn->value();
        expectFailure([&] { latePut(bar, "Value", cases[i].value); }, cases[i].code);
        expectFailure([&] { bar.put(ProgressBar::kValue, cases[i].value); }, cases[i].code);
        EXPECT_EQ(lateGet(bar, "Value").toSingle(), 100.0f);
        EXPECT_EQ(drawn->value(), drawnBefore);
    }
}

TEST(ProgressBarValue, UnknownPropertiesFail)
{
    QWidget host;
    ProgressBar bar(kBar, &host);
    // Near misses of Value, names of other properties and the empty name are all unknown.
    for (const char* name : {"Valu", "Values", "Max", "Caption", ""}) {
        SCOPED_TRACE(name);
        expectFailure([&] { lateGet(bar, name); }, ErrorCode::NoSuchProperty);
        expectFailure([&] { latePut(bar, name, Variant(1.0f)); }, ErrorCode::NoSuchProperty);
    }
    for (DispId id : {0, 4, 6, -1}) {
        SCOPED_TRACE(id);
        expectFailure([&] { bar.get(id); }, ErrorCode::NoSuchProperty);
        expectFailure([&] { bar.put(id, Variant(1.0f)); }, ErrorCode::NoSuchProperty);
    }
    EXPECT_EQ(lateGet(bar, "Value").toSingle(), 0.0f);
    // Names bind as the late binding always did: whatever their case.
    EXPECT_EQ(bar.idOfName("value"), ProgressBar::kValue);
    EXPECT_EQ(bar.idOfName("VALUE"), ProgressBar::kValue);
}

// --- captions

// What a caption leaves on its control, against the control with no caption:
// the text as Qt alone draws it in the control's font.
void expectDrawnCaption(QWidget* host, QWidget* control, const QRect& where, const QString& text,
                        const std::function<void(const QString&)>& set)
{
    set(QString());
    // Baseline with the caption cleared, so only the caption's own pixels differ in the second
    // shot.
    const QImage empty = test::shot(host);
    set(text);
    test::expectCaptionInk(empty, test::shot(host), where, control, text);
}

TEST(Captions, ALabelDrawsItsCaptionAsPlainText)
{
    QWidget host;
    host.resize(300, 40);
    Label label(kLabel, &host);
    // Each text must come out character for character, tags, ampersands and URL included.
    for (const char* text : {"http://www.example.com/", "99000001", "<b>1</b> & 2", "&SEX"}) {
        SCOPED_TRACE(text);
        expectDrawnCaption(&host, label.widget(), label.widget()->geometry(), QString::fromLatin1(text),
                           [&](const QString& t) { label.setCaption(t); });
    }
}

TEST(Captions, AFrameDrawsItsCaptionAtTheLeftOfItsTopEdge)
{
    QWidget host;
    host.resize(500, 50);
    Frame frame(kFrame, &host);
    EXPECT_EQ(frame.caption(), QString());  // stored without one
    // Only the left half of the frame's top edge, one font line high, is compared: where the
    // caption sits on the border.
    const QRect topLeft(0, 0, frame.widget()->width() / 2, QFontMetrics(frame.widget()->font()).height());
    for (const char* text : {"57%", "100%", "Senaste URL "}) {
        SCOPED_TRACE(text);
        expectDrawnCaption(&host, frame.widget(), topLeft, QString::fromLatin1(text),
                           [&](const QString& t) { frame.setCaption(t); });
    }
}

TEST(Captions, AGoneControlIsAFailure)
{
    // All three controls share one heap host, so a single delete takes every one of their widgets.
    auto* host = new QWidget;
    Label label(kLabel, host);
    Frame frame(kFrame, host);
    ProgressBar bar(kBar, host);
    delete host;
    expectFailure([&] { label.caption(); }, ErrorCode::ObjectRequired);
    expectFailure([&] { label.setCaption(QStringLiteral("x")); }, ErrorCode::ObjectRequired);
    expectFailure([&] { frame.setCaption(QStringLiteral("x")); }, ErrorCode::ObjectRequired);
    expectFailure([&] { lateGet(bar, "Value"); }, ErrorCode::ObjectRequired);
    expectFailure([&] { latePut(bar, "Value", Variant(1.0f)); }, ErrorCode::ObjectRequired);
}

}  // namespace
