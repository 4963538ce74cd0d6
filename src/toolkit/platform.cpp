#include "platform.h"

#include <QByteArray>
#include <QtGlobal>

#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

namespace {

using Problem = std::optional<std::string>;

// What the user named, as Qt itself reads it: the option wins over the
// variable. Empty when nothing is named.
std::string chosenPlatform(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "-platform" || arg == "--platform")
            return argv[i + 1];
    }
    return qgetenv("QT_QPA_PLATFORM").toStdString();
}

Problem xDisplayProblem()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return "DISPLAY is not set";
    int screen = 0;  // given, so that a screen the server lacks counts as a failure
    xcb_connection_t* c = xcb_connect(display.constData(), &screen);
    const int error = xcb_connection_has_error(c);
    xcb_disconnect(c);
    if (!error)
        return std::nullopt;
    const char* why = error == XCB_CONN_CLOSED_PARSE_ERR        ? "not a display name"
                      : error == XCB_CONN_CLOSED_INVALID_SCREEN ? "no such screen"
                                                                : "no such display, or no access to it";
    return "cannot open the X display \"" + display.toStdString() + "\": " + why;
}

bool waylandNamed()
{
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_SOCKET");
}

Problem waylandDisplayProblem()
{
    // A connection handed over by the compositor can be taken only once,
    // and that is Qt's to do.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return std::nullopt;
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";  // where Qt looks then
    const std::string unreachable = "the Wayland display \"" + name.toStdString() + "\" cannot be reached";
    // Said here, or the Wayland library prints a line of its own about it.
    if (!name.startsWith('/') && !qgetenv("XDG_RUNTIME_DIR").startsWith('/'))
        return unreachable + ": XDG_RUNTIME_DIR is not set";
    wl_display* display = wl_display_connect(name.constData());
    if (!display)
        return unreachable;
    wl_display_disconnect(display);
    return std::nullopt;
}

// Empty when the platform will start.
Problem platformProblem(const std::string& chosen)
{
    const std::string name = chosen.substr(0, chosen.find(':'));  // options follow a colon
    if (name == "xcb")
        return xDisplayProblem();
    if (name.starts_with("wayland"))
        return waylandDisplayProblem();
    if (!chosen.empty())
        return std::nullopt;

    const Problem x = xDisplayProblem();
    if (!x) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return std::nullopt;
    }
    if (!waylandNamed())
        return x;
    if (const Problem wayland = waylandDisplayProblem())
        return *x + ", and " + *wayland;
    qputenv("QT_QPA_PLATFORM", "wayland");
    return std::nullopt;
}

}  // namespace

bool choosePlatform(int argc, char** argv)
{
    const Problem problem = platformProblem(chosenPlatform(argc, argv));
    if (problem)
        std::fprintf(stderr, "quillomatic: %s\n", problem->c_str());
    return !problem;
}

}  // namespace tk
