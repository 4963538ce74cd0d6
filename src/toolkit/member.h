#pragma once

#include "controls.h"
#include "description.h"
#include "form.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>

namespace tk {

// Checks made while a window class compiles. Each function here is called
// only where a check fails, which stops the build: its name is the message.
namespace checks {

inline void theDescriptionHasNoControlOfThisName() {}
inline void theDescribedControlIsOfAnotherKind() {}
inline void theDescribedControlIsAControlArray() {}   // declare a MemberArray
inline void theDescribedControlIsNoControlArray() {}  // declare a Member
inline void aContainerIsNoFrameStoredBeforeIt() {}
inline void twoControlsShareANameAndIndex() {}

// The loader places a control in its container by name and reaches it by
// name and index, so each must lead to exactly one control.
consteval bool wellFormed(const FormDesc& d)
{
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
        const ControlDesc& c = d.controls[i];
        bool containerFound = c.container.empty();
        for (std::size_t j = 0; j < i; ++j) {
            const ControlDesc& earlier = d.controls[j];
            if (earlier.name == c.name && earlier.index == c.index)
                twoControlsShareANameAndIndex();
            if (earlier.name == c.container && earlier.kind == Kind::Frame)
                containerFound = true;
        }
        if (!containerFound)
            aContainerIsNoFrameStoredBeforeIt();
    }
    return true;
}

}  // namespace checks

// A window class whose description is known while it compiles: the names of
// its members are looked up in it then.
template <const FormDesc& D>
class FormOf : public Form {
    static_assert(checks::wellFormed(D));

public:
    FormOf() : Form(D) {}
};

// A name that a member gives, found in the description D while the window
// class compiles, of the member's kind, a control array or not as declared.
template <class T, const FormDesc& D, bool Array>
class DescribedName {
public:
    consteval DescribedName(const char* name) : name_(name)
    {
        for (const ControlDesc& c : D.controls) {
            if (c.name != name_)
                continue;
            if (c.kind != T::kKind)
                checks::theDescribedControlIsOfAnotherKind();
            if (Array != (c.index >= 0))
                Array ? checks::theDescribedControlIsNoControlArray() : checks::theDescribedControlIsAControlArray();
            return;
        }
        checks::theDescriptionHasNoControlOfThisName();
    }
    constexpr std::string_view get() const { return name_; }

private:
    std::string_view name_;
};

// The events a handler can be bound to: a push button's click, a timer's tick.
template <class T>
concept RaisesClick = std::same_as<T, CommandButton>;
template <class T>
concept RaisesTimer = std::same_as<T, Timer>;

template <class T>
class MemberArray;

// A control as a named member of its window: every use goes through the
// window, which loads itself first if the user has closed it.
template <class T>
class Member {
public:
    template <const FormDesc& D>
    Member(FormOf<D>& form, std::type_identity_t<DescribedName<T, D, false>> name) : Member(form, name.get(), -1)
    {
    }

    T* operator->() const { return &**this; }
    T& operator*() const { return form_.control<T>(name_, index_); }

    // The handler stays bound across unloads: each load binds it again.
    void onClick(std::function<void()> handler) const requires RaisesClick<T>
    {
        form_.bind(name_, index_, Event::Click, std::move(handler));
    }
    void onTimer(std::function<void()> handler) const requires RaisesTimer<T>
    {
        form_.bind(name_, index_, Event::Timer, std::move(handler));
    }

private:
    friend class MemberArray<T>;
    Member(Form& form, std::string_view name, int index) : form_(form), name_(name), index_(index) {}

    Form& form_;
    std::string_view name_;
    int index_;
};

// The elements of a control array, reached by index. The index is a value of
// the handler's, so an element that the description lacks is a failure when
// it is used, as any other failure of an operation on a control.
template <class T>
class MemberArray {
public:
    template <const FormDesc& D>
    MemberArray(FormOf<D>& form, std::type_identity_t<DescribedName<T, D, true>> name) : form_(form), name_(name.get())
    {
    }
    Member<T> operator()(int index) const { return Member<T>(form_, name_, index); }

private:
    Form& form_;
    std::string_view name_;
};

}  // namespace tk
