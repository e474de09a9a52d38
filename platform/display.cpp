/*
 * Chooses the Qt platform plugin by probing the displays named in the environment, or gives the
 * user a line naming the display that cannot be opened. chooseDisplay makes the decision and
 * reaches the system only through the probe functions passed to it. waylandDisplayConnects and
 * waylandPlatformInstalled are the real probes, and DisplayCheck wires them to the process
 * environment and holds any X connection its probe opened.
 */
#include "display.h"

#include <QDir>
#include <QLibraryInfo>

#include <cstdlib>
#include <cstring>

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

} // namespace

DisplayChoice chooseDisplay(const DisplayEnvironment &environment, const DisplayProbes &probes)
{
    const auto &waylandConnects = probes.waylandConnects;
    const auto &x11Opens = probes.x11Opens;
    const std::string_view platform = environment.qpaPlatform;
    const std::string_view wayland = environment.waylandDisplay;
    const std::string_view display = environment.display;
    DisplayChoice choice;
    // An explicit QT_QPA_PLATFORM leaves choice.platform empty in every branch; at most a problem
    // is set, and platforms other than the xcb ones and "wayland" pass unchecked.
    if (!platform.empty()) {
        // Qt starts the platform named; the two it is known to abort on are checked first.
        if (platform.substr(0, 3) == "xcb") {
            if (display.empty())
                choice.problem = "cannot open a display: DISPLAY is not set";
            else if (!x11Opens(display))
                choice.problem = "cannot open display " + quoted(display);
        } else if (platform == "wayland") {
            // Without WAYLAND_DISPLAY the Wayland client library connects to "wayland-0".
            const std::string_view name = wayland.empty() ? "wayland-0" : wayland;
            if (!waylandConnects(name))
                choice.problem = "cannot connect to Wayland display " + quoted(name);
        }
        return choice;
    }
    if (!wayland.empty()) {
        const bool connects = waylandConnects(wayland);
        // The && skips the plugin check when the socket does not answer, so the plugin is only
        // asked about for a live compositor.
        if (connects && probes.waylandPlatformInstalled()) {
            choice.platform = "wayland";
            return choice;
        }
        // Why the Wayland display cannot be used, followed by what the X display says.
        const std::string waylandProblem =
            connects
                ? "cannot use Wayland display " + quoted(wayland) +
                      ": Qt's Wayland platform (qt6-wayland) is not installed"
                : "cannot connect to Wayland display " + quoted(wayland) + " (WAYLAND_DISPLAY)";
        // With WAYLAND_DISPLAY "wayland-1" not answering and DISPLAY ":0" opening, the result is
        // platform "xcb" and no problem; the Wayland failure is reported only when X fails too.
        if (display.empty())
            choice.problem = waylandProblem + ", and DISPLAY is not set";
        else if (x11Opens(display))
            choice.platform = "xcb";
        else
            choice.problem =
                waylandProblem + ", nor open display " + quoted(display) + " (DISPLAY)";
        return choice;
    }
    if (display.empty())
        choice.problem = "cannot open a display: neither WAYLAND_DISPLAY nor DISPLAY is set";
    else if (x11Opens(display))
        choice.platform = "xcb";
    else
        choice.problem = "cannot open display " + quoted(display);
    return choice;
}

bool waylandDisplayConnects(std::string_view name)
{
    std::string path(name);
    if (path.empty())
        return false;
    // A relative name such as "wayland-0" becomes "<XDG_RUNTIME_DIR>/wayland-0"; without that
    // directory the socket cannot be located and the result is false.
    if (path.front() != '/') {
        const char *runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime)
            return false;
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating zero, which the memcpy copies; a longer path
    // cannot be addressed and counts as not connecting.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

bool waylandPlatformInstalled()
{
    // Qt's "wayland" platform key comes from either plugin; the program itself adds no plugin
    // folder of its own.
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QLatin1String("/platforms"));
    return platforms.exists(QLatin1String("libqwayland-generic.so")) ||
           platforms.exists(QLatin1String("libqwayland-egl.so"));
}

DisplayCheck::DisplayCheck()
{
    const auto env = [](const char *name) {
        const char *value = std::getenv(name);
        return std::string_view(value ? value : "");
    };
    // The probe keeps the connection in m_connection instead of closing it. chooseDisplay calls
    // x11Opens at most once, so no earlier connection is overwritten.
    const auto x11Opens = [this](std::string_view display) {
        m_connection = XOpenDisplay(std::string(display).c_str());
        return m_connection != nullptr;
    };
    m_choice = chooseDisplay({env("QT_QPA_PLATFORM"), env("WAYLAND_DISPLAY"), env("DISPLAY")},
                             {waylandDisplayConnects, waylandPlatformInstalled, x11Opens});
}

DisplayCheck::~DisplayCheck()
{
    release();
}

void DisplayCheck::release()
{
    // Clearing the pointer keeps a second release, or the destructor after release, from closing
    // the connection again.
    if (m_connection)
        XCloseDisplay(m_connection);
    m_connection = nullptr;
}
