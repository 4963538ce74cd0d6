// What each window shows, read off its pixels: the places, colours, counts
// and texts that a user sees when the windows first appear and after a
// finished scan. Every expectation is written out here or drawn by Qt alone,
// none taken from the toolkit's own drawing.

#include "screen.h"
#include "support.h"

#include <QPushButton>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace {

using test::shot;

constexpr QRgb kPink = qRgb(255, 128, 255);  // Form1's background colour
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// The seat plan's colours.
constexpr QRgb kGround = qRgb(192, 192, 192), kPanel = qRgb(170, 170, 170), kOutline = qRgb(20, 20, 20),
               kDarkRed = qRgb(128, 0, 0), kMarkGreen = qRgb(0, 192, 0);

// Picture1, and the strip over it, in Form1's client area.
const QRect kPlan(328, 16, 440, 552);

// A rectangle of one colour, or only its one-pixel outline.
struct Flat {
    const char* what;
    QRect rect;
    QRgb colour;
    bool outlineOnly = false;
};

void expectFlat(const QImage& image, std::initializer_list<Flat> regions)
{
    for (const Flat& f : regions) {
        int wrong = 0;
        QPoint first;
        const QRect inner = f.rect.adjusted(1, 1, -1, -1);
        for (int y = f.rect.top(); y <= f.rect.bottom(); ++y)
            for (int x = f.rect.left(); x <= f.rect.right(); ++x)
                if (!(f.outlineOnly && inner.contains(x, y)) && (image.pixel(x, y) | 0xFF000000u) != f.colour)
                    if (wrong++ == 0)
                        first = {x, y};
        EXPECT_EQ(wrong, 0) << f.what << ": first at " << first.x() << "," << first.y() << " is "
                            << QColor(image.pixel(first)).name().toStdString() << ", not "
                            << QColor(f.colour).name().toStdString();
    }
}

std::string describe(const std::map<QRgb, int>& counts)
{
    std::string out;
    for (const auto& [colour, n] : counts)
        out += QColor(colour).name().toStdString() + ": " + std::to_string(n) + "\n";
    return out;
}

// What a caption leaves on the window: the ink that goes when it is emptied
// must be its text in the control's own font and colour.
void expectCaption(QWidget* window, QWidget* control, const QString& text, const std::function<QString()>& get,
                   const std::function<void(const QString&)>& set)
{
    const QImage shown = shot(window);
    const QString kept = get();
    set(QString());
    const QImage empty = shot(window);
    set(kept);
    test::expectCaptionInk(empty, shown, QRect(control->mapTo(window, QPoint(0, 0)), control->size()), control, text);
}

// --- Form1

using Form1Shows = StartedProgram;

TEST_F(Form1Shows, AtStartItsBackgroundBandsTheFrameAndTheDarkRedPlan)
{
    const QImage s = shot(form1.window());
    ASSERT_EQ(s.size(), QSize(785, 611));
    // Where neither the 600 x 601 backdrop nor a child lies: right of the
    // children, above and below Shape2 beside the backdrop, below the backdrop.
    // Shape2 (320, 8, 457 x 569) frames the plan: 8 pixels left and above,
    // 9 right and below, in the toolkit's shape colours.
    expectFlat(s, {
                      {"band right of the children", {777, 0, 8, 611}, kPink},
                      {"band above the frame", {600, 0, 177, 8}, kPink},
                      {"band between the frame and the button", {600, 577, 177, 7}, kPink},
                      {"band below the backdrop", {0, 601, 320, 10}, kPink},
                      {"band below the button", {0, 609, 785, 2}, kPink},
                      {"Shape2's outline", {320, 8, 457, 569}, kBlack, true},
                      {"Shape2's margin above the plan", {321, 9, 455, 7}, kWhite},
                      {"Shape2's margin left of the plan", {321, 9, 7, 567}, kWhite},
                      {"Shape2's margin right of the plan", {768, 9, 8, 567}, kWhite},
                      {"Shape2's margin below the plan", {321, 568, 455, 8}, kWhite},
                  });
    // The dark red plan, whose top 16 rows the strip shows again unchanged.
    const std::map<QRgb, int> darkRedPlan = {
        {kGround, 93192}, {kPanel, 5148}, {kBlack, 57400}, {kDarkRed, 87120}, {kWhite, 20}};
    const auto counts = test::colourCounts(s, kPlan);
    EXPECT_EQ(counts, darkRedPlan) << describe(counts);
}

TEST_F(Form1Shows, TheBackdropPictureInItsPlace)
{
    const QImage s = shot(form1.window());
    // The left 320 columns show nothing but the backdrop: pink-tinted
    // throughout, mostly its flat ground, never the window's own pink.
    const QRect left(0, 0, 320, 601);
    int pink = 0, untinted = 0, ground = 0;
    for (int y = left.top(); y <= left.bottom(); ++y)
        for (int x = left.left(); x <= left.right(); ++x) {
            const QRgb p = s.pixel(x, y);
            pink += (p | 0xFF000000u) == kPink;
            untinted += qRed(p) < qGreen(p) || qBlue(p) < qGreen(p);
            ground += std::abs(qRed(p) - 223) <= 1 && std::abs(qGreen(p) - 120) <= 1 && std::abs(qBlue(p) - 224) <= 1;
        }
    EXPECT_EQ(pink, 0);
    EXPECT_EQ(untinted, 0);
    EXPECT_GT(ground, left.width() * left.height() / 2);
    // A few pixels of the picture, as the stored bitmap holds them.
    const struct {
        QPoint at;
        QRgb colour;
    } pixels[] = {
        {{0, 0}, qRgb(223, 120, 224)},     {{150, 450}, qRgb(144, 39, 144)}, {{80, 520}, qRgb(144, 47, 159)},
        {{120, 580}, qRgb(208, 96, 207)},  {{230, 230}, qRgb(191, 79, 191)}, {{60, 400}, qRgb(127, 16, 127)},
        {{319, 600}, qRgb(223, 120, 224)}, {{450, 3}, qRgb(224, 120, 224)},  {{599, 580}, qRgb(224, 119, 223)},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(QColor(s.pixel(p.at)), QColor(p.colour)) << p.at.x() << "," << p.at.y();
}

TEST_F(Form1Shows, TheButtonReadsScan)
{
    QPushButton* button = form1.Command1->button();
    EXPECT_EQ(button->text(), "SCAN");
    // The same push button that Qt draws with that text in the button's own
    // font, compared inside its rounded corners.
    QWidget host;
    QPushButton expected(QStringLiteral("SCAN"), &host);
    expected.setFont(button->font());
    expected.setAutoDefault(false);
    expected.setGeometry(QRect(QPoint(0, 0), QSize(457, 25)));
    host.resize(expected.size());
    const QRect inside(3, 3, 457 - 6, 25 - 6);
    EXPECT_EQ(shot(form1.window()).copy(inside.translated(320, 584)), shot(&expected).copy(inside));
}

TEST_F(Form1Shows, AfterAWholeScanTheGreenPlanWithItsDarkRedMarks)
{
    pressScan();
    runToStop();
    const QImage s = shot(form1.window());
    // The strip's 439 x 551 pixels of the green plan, and the last column and
    // row of Picture1, ground in both plans.
    const std::map<QRgb, int> greenPlan = {{kGround, 93192}, {kPanel, 5148},      {kBlack, 56338}, {kOutline, 1062},
                                           {kDarkRed, 440},  {kMarkGreen, 86680}, {kWhite, 20}};
    const auto counts = test::colourCounts(s, kPlan);
    EXPECT_EQ(counts, greenPlan) << describe(counts);
    // The 22 marks that stay dark red, by their top-left pixels in the plan:
    // 4 x 5 in a seat table, 5 x 4 in a seat column (left of x 76).
    // clang-format off
    const QPoint marks[] = {
        {97, 49},   {321, 81},  {33, 84},   {177, 135}, {17, 179},  {17, 184},  {23, 184},  {286, 235},
        {55, 238},  {172, 241}, {202, 241}, {17, 263},  {49, 288},  {162, 299}, {17, 318},  {351, 331},
        {157, 443}, {306, 485}, {321, 485}, {82, 517},  {102, 517}, {87, 523},
    };
    // clang-format on
    for (const QPoint& m : marks) {
        const QRect mark(kPlan.topLeft() + m, m.x() < 76 ? QSize(5, 4) : QSize(4, 5));
        expectFlat(s, {{"dark red mark", mark, kDarkRed}});
    }
}

// --- Form2

TEST(Form2Shows, TheLegendSquaresAndEveryCaption)
{
    Form2& f = Form2::instance();
    f.show();
    const QImage s = shot(f.window());
    // Frame3 at (8, 120); the squares at (24, 24) and (24, 48) in it, 17 x 17
    // each: outlined, filled with their colours, the frame's face around them.
    const QRgb face = test::mostCommon(s, QRect(8, 120, 273, 81));
    expectFlat(s, {
                      {"dark red square", {33, 145, 15, 15}, kDarkRed},
                      {"its outline", {32, 144, 17, 17}, kBlack, true},
                      {"around it", {31, 143, 19, 19}, face, true},
                      {"green square", {33, 169, 15, 15}, qRgb(0, 255, 0)},
                      {"its outline", {32, 168, 17, 17}, kBlack, true},
                      {"around it", {31, 167, 19, 19}, face, true},
                  });

    // A frame or a label.
    const auto caption = [&](auto& c, const char* text) {
        expectCaption(
            f.window(), c.widget(), QString::fromUtf8(text), [&] { return c.caption(); },
            [&](const QString& t) { c.setCaption(t); });
    };
    caption(*f.Frame1, "Senaste URL ");
    caption(*f.Label1, "SEX");
    caption(*f.Frame2, "Antal sexsurfare p\u00e5 QV");
    caption(*f.Label2, "1");
    caption(*f.Frame3, "F\u00f6rklaring");
    caption(*f.Label3(0), "= Icke Porrsurfare (tjejer)");
    caption(*f.Label4, "= Porrsurfare");
}

// --- Form3

// Pixels of the bar's inside that show the fill: the highlight's blue.
int filled(const QImage& s)
{
    const QRect inside(16 + 2, 16 + 2, 457 - 4, 17 - 4);  // ProgressBar1 at (8, 16) in Frame1 at (8, 0)
    int n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += qBlue(s.pixel(x, y)) - qRed(s.pixel(x, y)) > 60;
    return n;
}

using Form3Shows = StartedProgram;

TEST_F(Form3Shows, AnEmptyBarAtFirstAndAFullOneAtAHundredPercent)
{
    pressScan();
    Form3& f = Form3::instance();
    EXPECT_EQ(filled(shot(f.window())), 0);
    EXPECT_EQ(f.Frame1->caption(), "");
    for (int i = 0; i < 100; ++i)
        scanTick();
    EXPECT_EQ(filled(shot(f.window())), 453 * 13);
    expectCaption(
        f.window(), f.Frame1->widget(), QStringLiteral("100%"), [&] { return f.Frame1->caption(); },
        [&](const QString& t) { f.Frame1->setCaption(t); });
}

}  // namespace
