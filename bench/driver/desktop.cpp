/*
 * Wraps one Xlib connection for the driver: it reads single pixels of the root window, receives
 * DAMAGE events and hands rectangles drawn into watched windows to one callback, finds a window by
 * title and _NET_WM_PID, and fakes pointer input through XTEST. pump is the only place events are
 * read; waitUntil and idle loop around it, so the watcher runs only inside those calls.
 */
#include "desktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>

#include <stdexcept>

namespace bench {

namespace {

// Installed for the whole connection, so failed requests of every kind are ignored too; XGetImage
// off the screen then just returns null.
int ignoreErrors(Display*, XErrorEvent*)
{
    // Windows come and go while the tree is walked; a vanished one is simply
    // not the one looked for.
    return 0;
}

}  // namespace

Desktop::Desktop()
{
    d_ = XOpenDisplay(nullptr);
    if (!d_)
        throw std::runtime_error("cannot open the display (DISPLAY is unset or no server runs)");
    XSetErrorHandler(ignoreErrors);
    root_ = DefaultRootWindow(d_);
    int error = 0, major = 0, minor = 0, xtestEvent = 0;
    if (!XDamageQueryExtension(d_, &damageEvent_, &error))
        throw std::runtime_error("the X server has no DAMAGE extension");
    if (!XTestQueryExtension(d_, &xtestEvent, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTEST extension");
    // Drawing anywhere wakes the driver up, so that it need not poll pixels
    // in a tight loop.
    rootDamage_ = XDamageCreate(d_, root_, XDamageReportNonEmpty);
    XSync(d_, False);
}

bool Desktop::isPink(Point client)
{
    XImage* img = XGetImage(d_, root_, kClientX + client.x, kClientY + client.y, 1, 1, AllPlanes, ZPixmap);
    if (!img)
        return false;
    // Only the low 24 bits, the colour, are compared.
    const unsigned long pixel = XGetPixel(img, 0, 0) & 0xFFFFFF;
    XDestroyImage(img);
    return pixel == kPink;
}

void Desktop::pump(std::chrono::milliseconds timeout)
{
    // Sleeps on the socket only when nothing is queued; a timeout just leaves the loop below with
    // nothing to read.
    if (!XPending(d_)) {
        pollfd p{ConnectionNumber(d_), POLLIN, 0};
        ::poll(&p, 1, int(timeout.count()));
    }
    bool rootDamaged = false;
    while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        if (e.type != damageEvent_ + XDamageNotify)
            continue;
        const auto& de = reinterpret_cast<const XDamageNotifyEvent&>(e);
        if (de.damage == rootDamage_) {
            rootDamaged = true;
        } else if (const auto it = watched_.find(de.damage); it != watched_.end() && watcher_) {
            watcher_(it->second, Box{de.area.x, de.area.y, de.area.width, de.area.height});
        }
    }
    // With XDamageReportNonEmpty the root is reported only when its damage turns from empty to
    // non-empty, so subtracting re-arms it; without this, later drawing would not wake the poll.
    if (rootDamaged)
        XDamageSubtract(d_, rootDamage_, None, None);
    XFlush(d_);
}

bool Desktop::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                        std::chrono::milliseconds poll)
{
    // Tested before each pump, so a condition that already holds returns at once; the deadline can
    // be overrun by about one poll span.
    const auto until = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= until)
            return false;
        pump(poll);
    }
    return true;
}

void Desktop::idle(std::chrono::milliseconds span)
{
    // Events keep being handled, so the watcher still sees drawing; the added 1 ms keeps a
    // sub-millisecond remainder from truncating to a zero timeout and spinning.
    const auto until = Clock::now() + span;
    while (Clock::now() < until)
        pump(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()) + 1ms);
}

void Desktop::watch(Window w, int tag)
{
    watched_[XDamageCreate(d_, w, XDamageReportRawRectangles)] = tag;
    XSync(d_, False);
}

bool Desktop::viewable(Window w)
{
    XWindowAttributes a{};
    return XGetWindowAttributes(d_, w, &a) && a.map_state == IsViewable;
}

Point Desktop::origin(Window w)
{
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d_, w, root_, 0, 0, &x, &y, &child);
    return {x, y};
}

Box Desktop::frame(Window w)
{
    // Climbs to the root's direct child: the window manager's frame when it reparented w, else w
    // itself.
    Window top = w;
    for (;;) {
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d_, top, &rootReturn, &parent, &children, &n))
            break;
        if (children)
            XFree(children);
        if (parent == root_ || parent == 0)
            break;
        top = parent;
    }
    XWindowAttributes a{};
    XGetWindowAttributes(d_, top, &a);
    // A direct child of the root has root coordinates; the border counts twice, so 800 wide with a
    // 1-pixel border gives 802.
    return {a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
}

void Desktop::movePointer(Point to)
{
    XTestFakeMotionEvent(d_, DefaultScreen(d_), to.x, to.y, CurrentTime);
    XFlush(d_);
}

void Desktop::click()
{
    XTestFakeButtonEvent(d_, 1, True, CurrentTime);
    XTestFakeButtonEvent(d_, 1, False, CurrentTime);
    XFlush(d_);
}

std::optional<Window> Desktop::find(Window w, pid_t pid, const std::string& title)
{
    char* name = nullptr;
    if (XFetchName(d_, w, &name) && name) {
        const bool same = title == name;
        XFree(name);
        if (same && pidOf(w) == pid)
            return w;
    }
    Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d_, w, &rootReturn, &parent, &children, &n))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < n && !found; ++i)
        found = find(children[i], pid, title);
    if (children)
        XFree(children);
    return found;
}

long Desktop::pidOf(Window w)
{
    const Atom netWmPid = XInternAtom(d_, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib returns format-32 data as longs, hence the long read; a missing or malformed property
    // leaves -1, which matches no pid.
    if (XGetWindowProperty(d_, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success &&
        data && items == 1 && format == 32)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

}  // namespace bench
