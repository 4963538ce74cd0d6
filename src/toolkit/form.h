#pragma once

// Start here. How a window lives:
// - A window is a class of src/windows/ derived from tk::FormOf<its
//   description> (member.h). The description (formN_description.h) is constant
//   data: the window's settings, then its controls in stored order.
// - Its controls are members, tk::Member<tk::Label> Label1{*this, "Label1"}:
//   the compiler looks each name up in the description and stops at a name it
//   lacks or a member of another kind. The constructor binds the handlers
//   through the members (Command1.onClick, Timer1.onTimer); nothing else
//   raises an event that the program handles.
// - Each window has one instance (Form below): the start-up (tk::exec,
//   lifetime.h) makes Form1's, and Form2's and Form3's come at their first
//   reference (InstanceSlot below).
//   Creating it loads nothing. The first show(), hide() or use of a member
//   loads the window, hidden, from its description: controls built, timers
//   started, handlers attached. The user's close unloads that window alone;
//   its next use loads it again with its starting values.
// - The lifetime rule (lifetime.h) ends the process when no window of the
//   program is visible.
// How a handler is entered: only through tk::dispatch (failure.h), one at a
// time, never inside another. Whatever leaves a handler, a failure or any
// other exception, goes to the default handling (failure.h), which tells the
// user and ends the program; a handler that arms tk::trap instead ends
// silently at its first failure.
// Where to add things:
// - a fourth window: a description header and a class with its members and
//   handlers in src/windows/, its .cpp in that directory's CMakeLists.txt;
// - a new kind of control: a Kind (description.h), a class with its kKind
//   (controls.h), a case in Form::load (form.cpp), and in member.h a concept
//   like RaisesClick if it raises an event that a handler can take.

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

    // Every window instance there is, for the lifetime rule (lifetime.h).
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
