/*
 * Draws the peer's hand-made widgets. Picture repaints only the damaged part of a shared image.
 * CaptionFrame draws an etched box with its caption cut into the top edge, and repaints only the
 * caption area when the title changes. Shape is a plain boxed frame that fills itself from its
 * palette. boldFont gives a bold copy of the application font.
 */
#include "widgets.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

namespace peer {

namespace {
constexpr int kTitleLeft = 6, kTitleGap = 2;
}

Picture::Picture(const QImage& image, QWidget* parent) : QWidget(parent), image_(image)
{
    // Every dirty pixel is painted below, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
}

void Picture::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    // The part of the damage inside the image is copied from it. Any damage beyond the image, such
    // as below a 440 × 552 picture in a taller widget, is filled with the button colour.
    const QRect covered = dirty & image_.rect();
    if (!covered.isEmpty())
        p.drawImage(covered.topLeft(), image_, covered);
    for (const QRect& r : QRegion(dirty).subtracted(QRegion(image_.rect())))
        p.fillRect(r, palette().color(QPalette::Button));
}

CaptionFrame::CaptionFrame(const QString& title, QWidget* parent) : QWidget(parent), title_(title)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionFrame::setTitle(const QString& title)
{
    if (title == title_)
        return;
    // The old and new caption areas are both repainted, so a shorter title leaves no stale letters
    // behind.
    const QRect before = titleRect();
    title_ = title;
    update(before | titleRect());
}

void CaptionFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor back = palette().color(QPalette::Button);
    p.fillRect(rect(), back);
    // The box starts half a text line down, so its top edge runs through the middle of the
    // caption.
    const int y = fontMetrics().height() / 2;
    const QRect box(0, y, width(), height() - y);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(box.adjusted(0, 0, -2, -2));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(box.adjusted(1, 1, -1, -1));
    // The caption area is first cleared to the background, which breaks the two border lines
    // behind the text.
    if (!title_.isEmpty()) {
        const QRect text = titleRect();
        p.fillRect(text, back);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(text.adjusted(kTitleGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title_);
    }
}

QRect CaptionFrame::titleRect() const
{
    // The width is the text's advance plus a two-pixel gap on each side, starting six pixels in
    // from the left.
    return QRect(kTitleLeft, 0, fontMetrics().horizontalAdvance(title_) + 2 * kTitleGap, fontMetrics().height());
}

Shape::Shape(const QColor& fill, const QRect& geometry, QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, fill);
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Text));
    setPalette(colours);
    setAutoFillBackground(true);
    setGeometry(geometry);
}

QFont boldFont(int pixelSize)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

}  // namespace peer
