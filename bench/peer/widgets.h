#pragma once

#include <QFrame>
#include <QImage>
#include <QString>
#include <QWidget>

namespace peer {

// A picture drawn at its own size from the top-left corner and clipped to the
// widget. It draws only what was uncovered, so a strip that grows repaints
// just its new rows, and it has no focus mark, so the focus moving on does
// not repaint it.
class Picture : public QWidget {
public:
    Picture(const QImage& image, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

private:
    const QImage& image_;
};

// An etched border whose top edge runs through its caption at the left, as a
// Windows frame looks; QGroupBox in the Fusion style puts the title above a
// rounded border instead.
class CaptionFrame : public QWidget {
public:
    CaptionFrame(const QString& title, QWidget* parent);
    void setTitle(const QString& title);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRect titleRect() const;
    QString title_;
};

// A filled rectangle with a one-pixel outline in the text colour.
class Shape : public QFrame {
public:
    Shape(const QColor& fill, const QRect& geometry, QWidget* parent);
};

// The application's face in bold, at a size in pixels.
QFont boldFont(int pixelSize);

}  // namespace peer
