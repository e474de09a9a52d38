#include "display.h"

#include <cstdlib>
#include <string_view>

#include <X11/Xlib.h>

DisplayCheck::DisplayCheck()
{
    const auto env = [](const char *name) {
        const char *value = std::getenv(name);
        return std::string_view(value ? value : "");
    };
    const std::string_view platform = env("QT_QPA_PLATFORM");
    if (!platform.empty() && platform.substr(0, 3) != "xcb")
        return;
    if (platform.empty() && !env("WAYLAND_DISPLAY").empty())
        return;
    const std::string display(env("DISPLAY"));
    if (display.empty()) {
        m_problem = "cannot open a display: DISPLAY is not set";
        return;
    }
    m_connection = XOpenDisplay(display.c_str());
    if (!m_connection)
        m_problem = "cannot open display \"" + display + "\"";
}

DisplayCheck::~DisplayCheck()
{
    release();
}

void DisplayCheck::release()
{
    if (m_connection)
        XCloseDisplay(m_connection);
    m_connection = nullptr;
}
