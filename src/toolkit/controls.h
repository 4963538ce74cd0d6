#pragma once

#include "description.h"
#include "variant.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tk {

// One control of a loaded window. It lives from the window's loading to its
// unloading; its widget, where it has one, is a child of the window.
class Control {
public:
    explicit Control(const ControlDesc& desc) : desc_(desc) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const ControlDesc& desc() const { return desc_; }
    virtual QWidget* widget() const { return nullptr; }  // none for a timer
    bool takesFocus() const;

protected:
    // The control's widget, or an ObjectRequired failure if it is gone.
    QWidget* live() const;
    QPointer<QWidget> widget_;

private:
    const ControlDesc& desc_;
};

class Timer : public Control {
public:
    static constexpr Kind kKind = Kind::Timer;

    // The platform timer is the parent's, as a control's widget is its
    // window's; the control drives it and stops it when the control goes.
    Timer(const ControlDesc& desc, QObject* parent);
    ~Timer() override;

    bool enabled() const { return enabled_; }
    // Switching on a running timer leaves it running as it was.
    void setEnabled(bool on);
    int interval() const { return desc().interval; }

    // What the event loop does at each tick; false, and nothing runs, when off.
    // The handler may unload the window that holds this timer.
    bool tick();
    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }

    // No tick comes sooner than 16 ms, the platform's clock tick of 1/64 s
    // rounded up to whole milliseconds, whatever interval is asked for: a
    // 1 ms timer ticks at most 62.5 times a second.
    static constexpr int kGranularityMs = 16;
    int effectiveInterval() const;

private:
    QTimer* liveTimer() const;  // an ObjectRequired failure once the parent is gone
    QPointer<QTimer> timer_;
    QMetaObject::Connection ticks_;
    bool enabled_ = false;
    std::function<void()> handler_;
};

class CommandButton : public Control {
public:
    static constexpr Kind kKind = Kind::CommandButton;
    CommandButton(const ControlDesc& desc, QWidget* parent);
    QWidget* widget() const override { return widget_; }
    QPushButton* button() const;
    void setHandler(std::function<void()> handler);
};

class PictureBox : public Control {
public:
    static constexpr Kind kKind = Kind::PictureBox;
    PictureBox(const ControlDesc& desc, QWidget* parent);
    QWidget* widget() const override { return widget_; }
    float height() const;         // twips
    void setHeight(float twips);  // held in whole pixels
};

class Shape : public Control {
public:
    static constexpr Kind kKind = Kind::Shape;
    Shape(const ControlDesc& desc, QWidget* parent);
    QWidget* widget() const override { return widget_; }
};

class Frame : public Control {
public:
    static constexpr Kind kKind = Kind::Frame;
    Frame(const ControlDesc& desc, QWidget* parent);
    QWidget* widget() const override { return widget_; }
    QString caption() const;
    void setCaption(const QString& caption);
};

class Label : public Control {
public:
    static constexpr Kind kKind = Kind::Label;
    Label(const ControlDesc& desc, QWidget* parent);
    QWidget* widget() const override { return widget_; }
    QString caption() const;
    void setCaption(const QString& caption);
};

// Late-bound property access: a property is found by name, or straight by
// its dispatch identifier, and its value passes as a tagged value.
using DispId = int;

class Dispatch {
public:
    virtual ~Dispatch() = default;
    virtual DispId idOfName(std::string_view name) const = 0;  // NoSuchProperty
    virtual Variant get(DispId id) const = 0;
    virtual void put(DispId id, const Variant& value) = 0;
};

Variant lateGet(Dispatch& object, std::string_view property);
void latePut(Dispatch& object, std::string_view property, const Variant& value);

class ProgressBar : public Control, public Dispatch {
public:
    static constexpr Kind kKind = Kind::ProgressBar;
    static constexpr DispId kValue = 5;

    ProgressBar(const ControlDesc& desc, QWidget* parent);
    QWidget* widget() const override { return widget_; }

    float minimum() const { return desc().min; }
    float maximum() const { return desc().max; }

    DispId idOfName(std::string_view name) const override;
    Variant get(DispId id) const override;
    // A value outside the range is refused with InvalidPropertyValue and the
    // bar keeps what it held.
    void put(DispId id, const Variant& value) override;

private:
    float value_;
};

// A font of a description, or the toolkit's default one.
QFont makeFont(const std::optional<FontDesc>& font);

}  // namespace tk
