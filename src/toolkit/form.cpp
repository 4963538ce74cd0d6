/*
 * Each Form holds a window description and the click and timer handlers bound to its controls by
 * name, and lists itself in a registry of all live forms. The window and its controls exist only
 * while loaded. load() builds the FormWindow and each control in stored order, attaches the bound
 * handlers and sets the tab order. control(), show() and hide() load on demand. unload(), or the
 * window's close box, hides the window, destroys the controls and schedules the window's deletion,
 * so a later call builds everything afresh.
 */
#include "form.h"

#include "failure.h"
#include "twips.h"
#include "x11hints.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace tk {

namespace {

// Every Form adds itself here when constructed and removes itself when destroyed, so instances()
// lists exactly the forms alive now.
std::vector<Form*>& registry()
{
    static std::vector<Form*> forms;
    return forms;
}

// Control-array elements get the index in brackets: "Timer1" with index 2 gives "Timer1(2)", and
// index -1 gives "Timer1".
std::string keyOf(std::string_view name, int index)
{
    std::string key(name);
    if (index >= 0)
        key += '(' + std::to_string(index) + ')';
    return key;
}

Qt::WindowFlags flagsFor(const FormDesc& d)
{
    Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    // A tool window gets no minimize or maximize button, whatever minButton and maxButton say.
    if (d.border == Border::FixedToolWindow) {
        f |= Qt::Tool;
    } else {
        f |= Qt::Window | Qt::WindowSystemMenuHint;
        if (d.minButton)
            f |= Qt::WindowMinimizeButtonHint;
        if (d.maxButton)
            f |= Qt::WindowMaximizeButtonHint;
    }
    return f;
}

// The client area of a window: its back colour, then its picture from the
// top-left corner, under every control.
class FormWindow : public QWidget {
public:
    FormWindow(Form& form, const FormDesc& d) : QWidget(nullptr, flagsFor(d)), form_(form)
    {
        // The paint event fills every dirty pixel with the back colour, so Qt need not clear the
        // area first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(QString::fromUtf8(d.caption.data(), qsizetype(d.caption.size())));
        const QSize size(pixels(d.width), pixels(d.height));
        setGeometry(QRect(QPoint(pixels(d.left), pixels(d.top)), size));
        setFixedSize(size);
        back_ = toQColor(d.backColor.value_or(kSystemButtonFace));
        picture_ = d.picture ? &d.picture() : nullptr;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), back_);
        if (picture_)
            p.drawImage(QPoint(0, 0), *picture_);
    }

    void closeEvent(QCloseEvent* event) override
    {
        // The close box unloads the form rather than only hiding it.
        event->accept();
        form_.unload();
    }

private:
    Form& form_;
    QColor back_;
    const QImage* picture_ = nullptr;
};

}  // namespace

// Exists only while the form is loaded. byName points into controls, so both must be cleared
// together.
struct Form::Live {
    QPointer<QWidget> window;
    std::vector<std::unique_ptr<Control>> controls;  // stored order
    std::map<std::string, Control*> byName;
};

Form::Form(const FormDesc& desc) : desc_(desc) { registry().push_back(this); }

Form::~Form()
{
    // The controls go first, while their widgets and timers still exist; deleting the window then
    // deletes those children with it.
    if (live_) {
        live_->controls.clear();
        delete live_->window;
    }
    std::erase(registry(), this);
}

const std::vector<Form*>& Form::instances() { return registry(); }

// A later bind for the same key replaces the earlier handler. Handlers are attached only in
// load(), so one bound while loaded takes effect at the next load.
void Form::bind(std::string_view control, int index, Event event, std::function<void()> handler)
{
    (event == Event::Click ? clickHandlers_ : timerHandlers_)[keyOf(control, index)] = std::move(handler);
}

void Form::load()
{
    if (live_)
        return;
    // A failure part way through leaves no window behind; the controls built
    // so far go before the window, as in an unload.
    std::unique_ptr<QWidget> owner(new FormWindow(*this, desc_));
    QWidget* window = owner.get();
    auto live = std::make_unique<Live>();
    live->window = window;

    for (const ControlDesc& d : desc_.controls) {
        QWidget* parent = window;
        // A container must be stored before the controls it holds. An unknown name, or a control
        // without a widget, leaves the control on the window.
        if (!d.container.empty()) {
            const auto it = live->byName.find(std::string(d.container));
            parent = it != live->byName.end() && it->second->widget() ? it->second->widget() : window;
        }
        std::unique_ptr<Control> c;
        switch (d.kind) {
        // A timer is always parented to the window, never to a frame.
        case Kind::Timer: c = std::make_unique<Timer>(d, window); break;
        case Kind::CommandButton: c = std::make_unique<CommandButton>(d, parent); break;
        case Kind::PictureBox: c = std::make_unique<PictureBox>(d, parent); break;
        case Kind::Shape: c = std::make_unique<Shape>(d, parent); break;
        case Kind::Frame: c = std::make_unique<Frame>(d, parent); break;
        case Kind::Label: c = std::make_unique<Label>(d, parent); break;
        case Kind::ProgressBar: c = std::make_unique<ProgressBar>(d, parent); break;
        }
        // Each control goes beneath those stored before it: the first is on top.
        if (QWidget* w = c->widget())
            w->lower();
        // For a duplicate name and index the later control takes the key; the earlier one stays
        // owned in controls.
        live->byName[keyOf(d.name, d.index)] = c.get();
        live->controls.push_back(std::move(c));
    }

    for (auto& [name, handler] : clickHandlers_)
        if (auto* button = dynamic_cast<CommandButton*>(live->byName.at(name)))
            button->setHandler(handler);
    for (auto& [name, handler] : timerHandlers_)
        if (auto* timer = dynamic_cast<Timer*>(live->byName.at(name)))
            timer->setHandler(handler);

    // Tab order by tab index; the focus starts on the lowest that can take it.
    std::vector<Control*> chain;
    for (auto& c : live->controls)
        if (c->takesFocus() && c->desc().tabIndex >= 0)
            chain.push_back(c.get());
    // The sort is stable, so equal tab indices keep their stored order. For example, indices 3, 0,
    // 1 chain as 0, 1, 3.
    std::stable_sort(chain.begin(), chain.end(),
                     [](Control* a, Control* b) { return a->desc().tabIndex < b->desc().tabIndex; });
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1]->widget(), chain[i]->widget());
    if (!chain.empty())
        chain.front()->widget()->setFocus(Qt::OtherFocusReason);

    // live_ is set only once every step has succeeded. The window then passes to live_, and
    // unload() or the destructor deletes it.
    live_ = std::move(live);
    owner.release();
}

void Form::unload()
{
    if (!live_)
        return;
    // live_ is emptied first, so a nested unload, such as from the close event that hide() may
    // cause, returns at once.
    std::unique_ptr<Live> live = std::move(live_);
    if (live->window)
        live->window->hide();
    live->controls.clear();  // timers stop here
    // The deletion is deferred: a handler running from this window's timer may have called
    // unload(), and the window must outlive that call.
    if (live->window)
        live->window->deleteLater();
}

Control& Form::control(std::string_view name, int index)
{
    // An unloaded form is loaded first; an unknown name is a NoSuchProperty failure.
    load();
    const auto it = live_->byName.find(keyOf(name, index));
    if (it == live_->byName.end())
        throw Failure(ErrorCode::NoSuchProperty);
    return *it->second;
}

void Form::show()
{
    load();
    QWidget* window = live_->window;
    if (window->isVisible()) {
        // Shown already, perhaps behind another window: showing it brings it
        // to the front, as its first show did, as far as the window manager
        // lets an application do that.
        window->raise();
        window->activateWindow();
    } else if (desc_.border == Border::FixedToolWindow) {
        showOffTaskbar(window);
    } else {
        window->show();
    }
}

void Form::hide()
{
    // Hiding an unloaded form loads it and leaves it hidden.
    load();
    live_->window->hide();
}

// Unlike show() and hide(), this never loads the form.
bool Form::isVisible() const { return live_ && live_->window && live_->window->isVisible(); }

QWidget* Form::window() const { return live_ ? live_->window.data() : nullptr; }

}  // namespace tk
