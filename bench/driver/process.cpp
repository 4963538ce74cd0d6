/*
 * Starts a program as a forked child whose output is appended to a log, then reads its CPU time
 * and memory from the kernel: a per-process CPU clock taken right after fork, and files under
 * /proc. The readings need the child alive and unreaped; running and stop record reaping so the
 * pid is not waited on twice.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// In the child: dies with the driver, writes to the log, becomes the program.
[[noreturn]] void become(const std::string& path, const std::string& argument, int out, pid_t parent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal is set after fork, so a driver that died in between would go unnoticed; the
    // parent check covers that gap.
    if (::getppid() != parent)
        ::_exit(127);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    char* const argv[] = {const_cast<char*>(path.c_str()),
                          argument.empty() ? nullptr : const_cast<char*>(argument.c_str()), nullptr};
    ::execv(path.c_str(), argv);
    ::_exit(127);
}

}  // namespace

Process::Process(const std::string& path, const std::string& log, const std::string& argument)
{
    // O_CLOEXEC keeps this descriptor out of the exec'd program; the copies dup2 puts on 1 and 2
    // lose the flag and stay.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0)
        fail("fork failed");
    if (pid_ == 0)
        become(path, argument, out, parent);
    if (out >= 0)
        ::close(out);
    if (::clock_getcpuclockid(pid_, &cpuClock_) != 0)
        fail("no CPU clock for " + path);
}

bool Process::running()
{
    if (reaped_)
        return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return false;
    }
    return true;
}

void Process::stop()
{
    if (!running())
        return;
    ::kill(pid_, SIGTERM);
    // 300 checks 10 ms apart: about three seconds to exit before SIGKILL.
    for (int i = 0; i < 300 && running(); ++i)
        ::usleep(10000);
    if (running()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        reaped_ = true;
    }
}

double Process::cpuMs() const
{
    timespec ts{};
    if (::clock_gettime(cpuClock_, &ts) != 0)
        fail("the program has ended");
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double Process::statMs() const
{
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces, so fields are split after the last ')', +2
    // skipping it and its space; f[0] is then field 3, the state, so f[11] and f[12] are fields 14
    // and 15, utime and stime.
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::vector<std::string> f;
    for (std::string s; fields >> s;)
        f.push_back(s);
    if (f.size() < 13)
        fail("cannot read /proc stat");
    // Ticks to ms: at 100 ticks a second one tick is 10 ms.
    const double tick = 1000.0 / double(::sysconf(_SC_CLK_TCK));
    return (std::stod(f[11]) + std::stod(f[12])) * tick;
}

double Process::mainThreadCpuMs() const
{
    const std::string pid = std::to_string(pid_);
    // The main thread's task id equals the pid; the first schedstat number is its CPU time in
    // nanoseconds.
    std::ifstream in("/proc/" + pid + "/task/" + pid + "/schedstat");
    double ns = 0;
    if (!(in >> ns))
        fail("cannot read the main thread's schedstat");
    return ns / 1e6;
}

double Process::procKiB(const std::string& file, const std::string& field) const
{
    std::ifstream in("/proc/" + std::to_string(pid_) + "/" + file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1));
    fail("no " + field + " in /proc " + file);
}

}  // namespace bench
