#pragma once

// What the benchmarks that start the real program on a private X server share: timing, ending a
// child process, the server itself and window names.

#include "version.h"

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace x11bench {

using Clock = std::chrono::steady_clock;

inline constexpr char kMainTitle[] = RATEWRIGHT_PROGRAM_TITLE;
inline constexpr char kSplashTitle[] = "Compliments of Quindle Software";

double msSince(Clock::time_point start);

// The median of the values, or -1 for none.
double median(std::vector<double> values);

// An X error handler for windows that may vanish between an event and our look at them.
int ignoreXErrors(Display *, XErrorEvent *);

// True when the child has ended (and is reaped); its wait status goes to status.
bool processGone(pid_t pid, int *status = nullptr);

// SIGTERM, then SIGKILL if the child is still there after 5 s. Does nothing for pid <= 0.
void endProcess(pid_t pid);

// The window's WM_NAME, or "".
std::string windowName(Display *display, Window window);

// An Xvfb on a display number it picks itself, ended with the object.
class PrivateServer
{
public:
    PrivateServer() = default;
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;
    ~PrivateServer();

    // Starts the server; returns its display name (":N"), or "" on failure.
    std::string start();
    // After a failed start: Xvfb is not installed.
    bool missing() const { return m_missing; }

private:
    pid_t m_pid = -1;
    bool m_missing = false;
};

} // namespace x11bench
