#pragma once

#include <functional>
#include <string>
#include <string_view>

struct _XDisplay;

// The environment that decides where the windows go.
struct DisplayEnvironment
{
    std::string_view qpaPlatform;    // QT_QPA_PLATFORM
    std::string_view waylandDisplay; // WAYLAND_DISPLAY
    std::string_view display;        // DISPLAY
};

struct DisplayChoice
{
    // The platform plugin to start Qt with; empty where QT_QPA_PLATFORM has chosen one.
    std::string platform;
    // A line that names the display that cannot be opened, for the user; empty when one opens.
    std::string problem;
};

// How the displays and Qt's platforms are found out about; chooseDisplay asks only what it needs.
struct DisplayProbes
{
    std::function<bool(std::string_view)> waylandConnects; // a compositor on that socket answers
    std::function<bool()> waylandPlatformInstalled;        // Qt's Wayland plugin is there
    std::function<bool(std::string_view)> x11Opens;        // that X server accepts us
};

// A Wayland compositor when WAYLAND_DISPLAY names one that answers and Qt's Wayland platform is
// installed, else the X server of DISPLAY; QT_QPA_PLATFORM overrides both. Each display is tried
// before Qt is started on it: Qt would abort with advice to reinstall the program, and it warns
// on its way from one platform to the next.
DisplayChoice chooseDisplay(const DisplayEnvironment &environment, const DisplayProbes &probes);

// Whether a Wayland compositor accepts connections on the socket WAYLAND_DISPLAY names (a path,
// or a name in XDG_RUNTIME_DIR).
bool waylandDisplayConnects(std::string_view name);

// Whether Qt's Wayland platform plugin (Debian's qt6-wayland) is among Qt's plugins.
bool waylandPlatformInstalled();

// chooseDisplay on this process's environment. An X11 connection stays open until release() or
// the end of the check: when it is the X server's only client, closing it would make the server
// reset itself, and the connection Qt opens next would wait for that. Release it once the
// application object has its own connection.
class DisplayCheck
{
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    const std::string &platform() const { return m_choice.platform; }
    const std::string &problem() const { return m_choice.problem; }
    void release();

private:
    DisplayChoice m_choice;
    _XDisplay *m_connection = nullptr;
};
