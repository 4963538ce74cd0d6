#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <new>

namespace tk {

// Run-time error numbers as the original platform numbered them, so that a
// report to the user names the error the way its users would know it.
enum class ErrorCode : int {
    OutOfMemory = 7,
    Overflow = 6,
    DivisionByZero = 11,
    TypeMismatch = 13,
    InvalidPropertyValue = 380,
    ObjectRequired = 424,
    NoSuchProperty = 438,
    InternalError = 51,
};

// A run-time error raised by an operation of the toolkit.
class Failure : public std::exception {
public:
    explicit Failure(ErrorCode code);
    ErrorCode code() const { return code_; }
    QString description() const;
    const char* what() const noexcept override { return what_.c_str(); }

private:
    ErrorCode code_;
    std::string what_;
};

// A handler's failure trap: any failure raised by the body ends the body
// silently; whatever it wrote before the failure stays.
template <class Body>
void trap(Body&& body)
{
    try {
        body();
    } catch (const Failure&) {
    } catch (const std::bad_alloc&) {
    }
}

// How the event loop enters a handler: one at a time, never once a failure
// has gone to the default handling. Whatever leaves the handler goes there:
// a failure as it is, anything else as an out-of-memory or internal error.
// The handler is taken by value: it may unload the window, and with it the
// control, that holds it, and still run on.
void dispatch(std::function<void()> handler);

// True while a handler runs or a failure is being reported.
bool dispatchBusy();

// True once a failure has gone to the default handling.
bool halted();

// The default handling of a failure that no trap caught: the user is told,
// no handler runs from then on, and the event loop ends with exit status 1.
// The reporter is what tells the user; tests replace it.
using FailureReporter = std::function<void(const Failure&)>;
void setFailureReporter(FailureReporter reporter);
void reportToUser(const Failure& failure);  // the standard reporter

}  // namespace tk
