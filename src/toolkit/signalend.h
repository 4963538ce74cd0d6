#pragma once

#include <signal.h>

#include <memory>

class QSocketNotifier;

namespace tk {

// While one lives, SIGTERM, SIGINT and SIGHUP (a session's end, a terminal's
// interrupt or hang-up) leave the event loop with status 0, as the close of
// the last window does: the process ends in order, its windows go and
// nothing is cut off half-way. One lives at a time.
class SignalEnd {
public:
    SignalEnd();
    ~SignalEnd();
    SignalEnd(const SignalEnd&) = delete;
    SignalEnd& operator=(const SignalEnd&) = delete;

private:
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction before_[3] = {};
};

}  // namespace tk
