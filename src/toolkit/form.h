#pragma once

#include "controls.h"
#include "description.h"
#include "failure.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

enum class Event { Click, Timer };

// A window instance. It outlives its window: the user's close unloads the
// window and its controls, and any later operation loads them again from the
// description, with their starting values.
class Form {
public:
    explicit Form(const FormDesc& desc);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Each of these loads the window first if it is not loaded; only show()
    // makes it visible.
    void show();
    void hide();
    void load();
    Control& control(std::string_view name, int index = -1);
    // The same, and an ObjectRequired failure if it is of another kind.
    template <class T>
    T& control(std::string_view name, int index = -1)
    {
        if (auto* c = dynamic_cast<T*>(&control(name, index)))
            return *c;
        throw Failure(ErrorCode::ObjectRequired);
    }

    bool isLoaded() const { return live_ != nullptr; }
    bool isVisible() const;
    QWidget* window() const;  // null while not loaded
    const FormDesc& description() const { return desc_; }

    // What the user's close does: this window alone is unloaded. No code of
    // the program runs.
    void unload();

    // Every window instance there is, for the process lifetime rule.
    static const std::vector<Form*>& instances();

private:
    // Handlers are bound through the members, whose names the compiler has
    // checked (member.h).
    template <class>
    friend class Member;
    void bind(std::string_view control, int index, Event event, std::function<void()> handler);

    struct Live;
    const FormDesc& desc_;
    std::unique_ptr<Live> live_;
    std::map<std::string, std::function<void()>> clickHandlers_, timerHandlers_;
};

// The process-wide reference to a window class's one instance: filled at the
// first reference and never emptied.
template <class F>
class InstanceSlot {
public:
    static F& get()
    {
        if (!slot_)
            slot_ = new F;
        return *slot_;
    }
    static bool isEmpty() { return slot_ == nullptr; }

private:
    static inline F* slot_ = nullptr;
};

}  // namespace tk
