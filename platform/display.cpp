#include "display.h"

#include <cstdlib>
#include <string_view>

#include <X11/Xlib.h>

std::string DisplayProblem()
{
    const auto env = [](const char *name) {
        const char *value = std::getenv(name);
        return std::string_view(value ? value : "");
    };
    const std::string_view platform = env("QT_QPA_PLATFORM");
    if (!platform.empty() && platform.substr(0, 3) != "xcb")
        return {};
    if (platform.empty() && !env("WAYLAND_DISPLAY").empty())
        return {};
    const std::string display(env("DISPLAY"));
    if (display.empty())
        return "cannot open a display: DISPLAY is not set";
    Display *connection = XOpenDisplay(display.c_str());
    if (!connection)
        return "cannot open display \"" + display + "\"";
    XCloseDisplay(connection);
    return {};
}
