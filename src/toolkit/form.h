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

    bool isLoaded() const { return live_ != nullptr; }
    bool isVisible() const;
    QWidget* window() const;  // null while not loaded
    const FormDesc& description() const { return desc_; }

    // What the user's close does: this window alone is unloaded. No code of
    // the program runs.
    void unload();

    // Every window instance there is, for the process lifetime rule.
    static const std::vector<Form*>& instances();

protected:
    void bind(std::string_view control, Event event, std::function<void()> handler);

private:
    struct Live;
    const FormDesc& desc_;
    std::unique_ptr<Live> live_;
    std::map<std::string, std::function<void()>> clickHandlers_, timerHandlers_;
};

// A control as a named member of its window: every use goes through the
// window, which loads itself first if the user has closed it.
template <class T>
class Member {
public:
    Member(Form& form, std::string_view name, int index = -1) : form_(form), name_(name), index_(index) {}
    T* operator->() const { return &**this; }
    T& operator*() const
    {
        if (auto* c = dynamic_cast<T*>(&form_.control(name_, index_)))
            return *c;
        throw Failure(ErrorCode::ObjectRequired);
    }

private:
    Form& form_;
    std::string_view name_;
    int index_;
};

// The elements of a control array, reached by index.
template <class T>
class MemberArray {
public:
    MemberArray(Form& form, std::string_view name) : form_(form), name_(name) {}
    Member<T> operator()(int index) const { return Member<T>(form_, name_, index); }

private:
    Form& form_;
    std::string_view name_;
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
