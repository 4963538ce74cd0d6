/*
 * Builds the information tool window: three titled frames holding bold labels and two colored
 * squares, plus a 100 ms timer that starts when the window is constructed and rewrites two labels
 * on each tick. On a tick the first label may switch to one of five fixed texts, and the counter
 * shown in the second always grows.
 */
#include "form2.h"

#include <QRandomGenerator>

#include <array>

namespace peer {

namespace {

constexpr std::array<const char*, 5> kAddresses = {
    "http://www.example.com/", "http://www.example.net/",  "http://www.example.org/",
    "http://web.example.com/", "http://surf.example.net/",
};

void placeLabel(QLabel& label, const QRect& geometry, int pixelSize)
{
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setFont(boldFont(pixelSize));
    label.setGeometry(geometry);
}

}  // namespace

Form2::Form2()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      frame1_(QStringLiteral("Senaste URL "), this), label1_(QStringLiteral("SEX"), &frame1_),
      frame2_(QStringLiteral("Antal sexsurfare på QV"), this), label2_(QStringLiteral("1"), &frame2_),
      frame3_(QStringLiteral("Förklaring"), this), shape1_(QColor(128, 0, 0), QRect(24, 24, 17, 17), &frame3_),
      label3_(QStringLiteral("= Icke Porrsurfare (tjejer)"), &frame3_),
      shape2_(QColor(0, 255, 0), QRect(24, 48, 17, 17), &frame3_), label4_(QStringLiteral("= Porrsurfare"), &frame3_)
{
    setWindowTitle(QStringLiteral("Information Window"));
    setGeometry(445, 148, 286, 212);
    setFixedSize(286, 212);
    frame1_.setGeometry(8, 8, 273, 49);
    frame2_.setGeometry(8, 64, 273, 49);
    frame3_.setGeometry(8, 120, 273, 81);
    placeLabel(label1_, QRect(16, 16, 249, 25), 16);
    placeLabel(label2_, QRect(16, 16, 249, 25), 16);
    placeLabel(label3_, QRect(48, 24, 169, 17), 13);
    placeLabel(label4_, QRect(48, 48, 121, 17), 13);

    refreshTimer_.setTimerType(Qt::PreciseTimer);
    refreshTimer_.setInterval(100);
    connect(&refreshTimer_, &QTimer::timeout, this, &Form2::refresh);
    refreshTimer_.start();
}

// One roll in six leaves the address as it is.
void Form2::refresh()
{
    // bounded(6u) yields 0 to 5, and only 0 to 4 index the five-entry table.
    const auto roll = QRandomGenerator::global()->bounded(6u);
    if (roll < kAddresses.size())
        label1_.setText(QString::fromLatin1(kAddresses[roll]));
    // The counter only rises, by 99 a tick, so the second label's text changes on every refresh
    // even when the first label keeps its text.
    count_ += 99;
    label2_.setText(QString::number(count_));
}

}  // namespace peer
