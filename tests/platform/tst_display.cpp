// Which platform the program starts Qt on, and the line it prints when no display opens.

#include "display.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case
{
    const char *qpaPlatform, *waylandDisplay, *display;
    bool waylandUp, x11Up;
    const char *platform, *problem;
    bool waylandPlugin = true;
};

// "w" and ":1" are the displays that answer when their flag says so.
const Case kCases[] = {
    // Neither variable: both named.
    {"", "", "", true, true, "",
     "cannot open a display: neither WAYLAND_DISPLAY nor DISPLAY is set"},
    // X11 alone, as before.
    {"", "", ":1", true, true, "xcb", ""},
    {"", "", ":1", true, false, "", "cannot open display \":1\""},
    // A Wayland session: Wayland while its compositor answers, else its X server.
    {"", "w", ":1", true, true, "wayland", ""},
    {"", "w", "", true, false, "wayland", ""},
    {"", "w", ":1", false, true, "xcb", ""},
    {"", "w", "", false, true, "",
     "cannot connect to Wayland display \"w\" (WAYLAND_DISPLAY), and DISPLAY is not set"},
    {"", "w", ":1", false, false, "",
     "cannot connect to Wayland display \"w\" (WAYLAND_DISPLAY), nor open display \":1\" "
     "(DISPLAY)"},
    // Without Qt's Wayland plugin (only recommended by the package): X11, or a line that says so.
    {"", "w", ":1", true, true, "xcb", "", false},
    {"", "w", "", true, true, "",
     "cannot use Wayland display \"w\": Qt's Wayland platform (qt6-wayland) is not installed, "
     "and DISPLAY is not set",
     false},
    {"", "w", ":1", true, false, "",
     "cannot use Wayland display \"w\": Qt's Wayland platform (qt6-wayland) is not installed, "
     "nor open display \":1\" (DISPLAY)",
     false},
    // QT_QPA_PLATFORM wins, and what it names is checked where Qt would abort.
    {"xcb", "w", ":1", true, true, "", ""},
    {"xcb", "w", ":1", true, false, "", "cannot open display \":1\""},
    {"xcb", "w", "", true, true, "", "cannot open a display: DISPLAY is not set"},
    {"wayland", "w", ":1", true, true, "", ""},
    {"wayland", "w", ":1", false, true, "", "cannot connect to Wayland display \"w\""},
    {"wayland", "", ":1", false, true, "", "cannot connect to Wayland display \"wayland-0\""},
    {"offscreen", "", "", false, false, "", ""},
};

TEST(DisplayChoice, TableOfEnvironments)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(std::string("QT_QPA_PLATFORM=") + c.qpaPlatform +
                     " WAYLAND_DISPLAY=" + c.waylandDisplay + " DISPLAY=" + c.display +
                     (c.waylandUp ? " wayland up" : " wayland down") +
                     (c.x11Up ? " x11 up" : " x11 down") +
                     (c.waylandPlugin ? "" : " no wayland plugin"));
        const DisplayChoice choice =
            chooseDisplay({c.qpaPlatform, c.waylandDisplay, c.display},
                          {[&](std::string_view name) {
                               return c.waylandUp && (name == "w" || name == "wayland-0");
                           },
                           [&] { return c.waylandPlugin; },
                           [&](std::string_view name) { return c.x11Up && name == ":1"; }});
        EXPECT_EQ(choice.platform, c.platform);
        EXPECT_EQ(choice.problem, c.problem);
    }
}

// The X server is not opened while Wayland answers: that connection would only cost start-up.
TEST(DisplayChoice, WaylandFirst)
{
    bool x11Tried = false;
    const DisplayChoice choice =
        chooseDisplay({"", "w", ":1"}, {[](std::string_view) { return true; }, [] { return true; },
                                        [&](std::string_view) { return x11Tried = true; }});
    EXPECT_EQ(choice.platform, "wayland");
    EXPECT_FALSE(x11Tried);
}

} // namespace
