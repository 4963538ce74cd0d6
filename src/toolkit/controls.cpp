#include "controls.h"

#include "failure.h"
#include "twips.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

QRect pixelRect(const ControlDesc& d)
{
    return QRect(pixels(d.left), pixels(d.top), pixels(d.width), pixels(d.height));
}

QString captionOf(const ControlDesc& d) { return QString::fromUtf8(d.caption.data(), qsizetype(d.caption.size())); }

void place(QWidget* w, const ControlDesc& d)
{
    w->setGeometry(pixelRect(d));
    w->setFont(makeFont(d.font));
}

// A picture box paints its back colour, then its picture from the top-left
// corner, clipped to its own size. It paints only what was uncovered, so a
// strip that grows repaints just its new rows.
class PictureWidget : public QWidget {
public:
    PictureWidget(QWidget* parent, const QImage* picture, QColor back) : QWidget(parent), picture_(picture), back_(back)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_StaticContents);
    }

protected:
    // The box draws no focus mark, so taking or losing the focus (a click on
    // "SCAN" takes it from the plan) must not repaint the whole picture.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        const QRect dirty = event->rect();
        if (picture_) {
            const QRect covered = dirty & picture_->rect();
            if (!covered.isEmpty())
                p.drawImage(covered.topLeft(), *picture_, covered);
            for (const QRect& r : QRegion(dirty).subtracted(QRegion(picture_->rect())))
                p.fillRect(r, back_);
        } else {
            p.fillRect(dirty, back_);
        }
    }

private:
    const QImage* picture_;
    QColor back_;
};

class ShapeWidget : public QWidget {
public:
    ShapeWidget(QWidget* parent, std::optional<QColor> fill, QColor border)
        : QWidget(parent), fill_(fill), border_(border)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (fill_)
            p.fillRect(rect(), *fill_);
        p.setPen(border_);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    std::optional<QColor> fill_;
    QColor border_;
};

// A frame: an etched border whose top edge runs through the middle of its
// caption, and the controls it holds placed from its own top-left corner.
class FrameWidget : public QWidget {
public:
    FrameWidget(QWidget* parent, QString title) : QWidget(parent), title_(std::move(title))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QString title() const { return title_; }
    void setTitle(const QString& title)
    {
        if (title == title_)
            return;
        // Only the caption's own strip changes: the progress window rewrites
        // it at every scan step, and the border and the controls inside stay.
        const QRect before = titleRect();
        title_ = title;
        update(before | titleRect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor back = toQColor(kSystemButtonFace);
        p.fillRect(rect(), back);
        const QFontMetrics fm(font());
        const int y = fm.height() / 2;
        const QRect box(0, y, width(), height() - y);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(box.adjusted(0, 0, -2, -2));
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(box.adjusted(1, 1, -1, -1));
        if (!title_.isEmpty()) {
            const QRect text = titleRect();
            p.fillRect(text, back);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(text.adjusted(kTitleGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title_);
        }
    }

private:
    QRect titleRect() const
    {
        const QFontMetrics fm(font());
        return QRect(kTitleLeft, 0, fm.horizontalAdvance(title_) + 2 * kTitleGap, fm.height());
    }

    static constexpr int kTitleLeft = 6, kTitleGap = 2;
    QString title_;
};

}  // namespace

QFont makeFont(const std::optional<FontDesc>& font)
{
    // The original face is rarely installed here: the families after it are
    // the nearest that a Debian desktop has.
    const FontDesc d = font.value_or(FontDesc{"MS Sans Serif", 11, 400});
    QFont f;
    f.setFamilies({QString::fromUtf8(d.face.data(), qsizetype(d.face.size())), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(d.pixelSize);
    f.setWeight(QFont::Weight(d.weight));
    return f;
}

bool Control::takesFocus() const
{
    const QWidget* w = widget();
    return w && w->focusPolicy() != Qt::NoFocus && w->isEnabled();
}

QWidget* Control::live() const
{
    if (!widget_)
        throw Failure(ErrorCode::ObjectRequired);
    return widget_;
}

// --- Timer

Timer::Timer(const ControlDesc& desc, QObject* parent) : Control(desc), timer_(new QTimer(parent))
{
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(effectiveInterval());
    ticks_ = QObject::connect(timer_, &QTimer::timeout, [this] { tick(); });
    setEnabled(desc.enabled.value_or(true));
}

// The platform timer is left to its parent: a handler that unloads its own
// window is still inside this timer's tick, and the window goes only once
// the event loop has it back.
Timer::~Timer()
{
    QObject::disconnect(ticks_);
    if (timer_)
        timer_->stop();
}

QTimer* Timer::liveTimer() const
{
    if (!timer_)
        throw Failure(ErrorCode::ObjectRequired);
    return timer_;
}

int Timer::effectiveInterval() const { return std::max(interval(), kGranularityMs); }

void Timer::setEnabled(bool on)
{
    QTimer* timer = liveTimer();
    if (on == enabled_)
        return;
    enabled_ = on;
    // An interval of 0 never ticks.
    if (on && interval() > 0)
        timer->start();
    else
        timer->stop();
}

bool Timer::tick()
{
    if (!enabled_ || interval() <= 0)
        return false;
    if (handler_)
        dispatch(handler_);  // a copy: the handler may end this timer
    return true;
}

// --- CommandButton

CommandButton::CommandButton(const ControlDesc& desc, QWidget* parent) : Control(desc)
{
    auto* b = new QPushButton(captionOf(desc), parent);
    place(b, desc);
    // Neither default nor cancel button: Enter and Escape press nothing.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setFocusPolicy(Qt::StrongFocus);
    widget_ = b;
}

QPushButton* CommandButton::button() const { return static_cast<QPushButton*>(live()); }

void CommandButton::setHandler(std::function<void()> handler)
{
    QObject::connect(button(), &QPushButton::clicked, button(), [handler = std::move(handler)] { dispatch(handler); });
}

// --- PictureBox

PictureBox::PictureBox(const ControlDesc& desc, QWidget* parent) : Control(desc)
{
    const QImage* picture = desc.picture ? &desc.picture() : nullptr;
    auto* w = new PictureWidget(parent, picture, toQColor(desc.backColor.value_or(kSystemButtonFace)));
    place(w, desc);
    if (desc.autoSize && picture)
        w->resize(picture->size());
    w->setFocusPolicy(Qt::StrongFocus);
    widget_ = w;
}

float PictureBox::height() const { return twipsFromPixels(live()->height()); }

void PictureBox::setHeight(float twips)
{
    QWidget* w = live();
    w->resize(w->width(), sizeFromTwips(twips));
}

// --- Shape

Shape::Shape(const ControlDesc& desc, QWidget* parent) : Control(desc)
{
    std::optional<QColor> fill;
    if (desc.backStyle.value_or(BackStyle::Transparent) == BackStyle::Opaque)
        fill = toQColor(desc.backColor.value_or(kSystemWindowBackground));
    auto* w = new ShapeWidget(parent, fill, toQColor(kSystemWindowText));
    place(w, desc);
    w->setFocusPolicy(Qt::NoFocus);
    widget_ = w;
}

// --- Frame

Frame::Frame(const ControlDesc& desc, QWidget* parent) : Control(desc)
{
    auto* f = new FrameWidget(parent, captionOf(desc));
    place(f, desc);
    f->setFocusPolicy(Qt::NoFocus);
    widget_ = f;
}

QString Frame::caption() const { return static_cast<FrameWidget*>(live())->title(); }

void Frame::setCaption(const QString& caption) { static_cast<FrameWidget*>(live())->setTitle(caption); }

// --- Label

Label::Label(const ControlDesc& desc, QWidget* parent) : Control(desc)
{
    auto* l = new QLabel(parent);
    // Captions are shown as they stand: no markup, no access keys.
    l->setTextFormat(Qt::PlainText);
    l->setText(captionOf(desc));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(false);
    place(l, desc);
    l->setFocusPolicy(Qt::NoFocus);
    widget_ = l;
}

QString Label::caption() const { return static_cast<QLabel*>(live())->text(); }

void Label::setCaption(const QString& caption) { static_cast<QLabel*>(live())->setText(caption); }

// --- late-bound access and the progress bar

Variant lateGet(Dispatch& object, std::string_view property) { return object.get(object.idOfName(property)); }

void latePut(Dispatch& object, std::string_view property, const Variant& value)
{
    object.put(object.idOfName(property), value);
}

namespace {
constexpr int kBarSteps = 10000;  // the drawn bar's resolution
}

ProgressBar::ProgressBar(const ControlDesc& desc, QWidget* parent) : Control(desc), value_(desc.min)
{
    auto* bar = new QProgressBar(parent);
    place(bar, desc);
    bar->setOrientation(Qt::Horizontal);
    bar->setTextVisible(false);
    bar->setRange(0, kBarSteps);
    bar->setValue(0);
    bar->setFocusPolicy(Qt::NoFocus);
    widget_ = bar;
}

DispId ProgressBar::idOfName(std::string_view name) const
{
    const QString asked = QString::fromUtf8(name.data(), qsizetype(name.size()));
    if (asked.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0)
        return kValue;
    throw Failure(ErrorCode::NoSuchProperty);
}

Variant ProgressBar::get(DispId id) const
{
    if (id != kValue)
        throw Failure(ErrorCode::NoSuchProperty);
    live();
    return Variant(value_);
}

void ProgressBar::put(DispId id, const Variant& value)
{
    if (id != kValue)
        throw Failure(ErrorCode::NoSuchProperty);
    auto* bar = static_cast<QProgressBar*>(live());
    const float v = value.toSingle();
    if (!(v >= minimum() && v <= maximum()))
        throw Failure(ErrorCode::InvalidPropertyValue);
    value_ = v;
    const float span = maximum() - minimum();
    bar->setValue(span > 0 ? int(std::lround((v - minimum()) / span * kBarSteps)) : 0);
}

}  // namespace tk
