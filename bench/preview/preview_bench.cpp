// How long the print command takes from the click on the toolbar's Print Preview (the release of
// the mouse button, which is when a button acts) until the preview window is mapped, on a private
// X server with a window manager, as a user sees it.
// The clicks come from xdotool; its own start is measured beside them (a pointer move to where
// the pointer already is) so that its share can be told apart.

#include "x11bench.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#ifndef RATEWRIGHT_PROGRAM
#define RATEWRIGHT_PROGRAM "ratewright"
#endif

namespace {

using namespace x11bench;

const char kPreviewTitle[] = "Print Preview";
constexpr double kTargetMs = 150;

// Runs a program with the given extra environment; returns its pid, or -1.
pid_t spawn(const std::vector<std::string> &args, const std::vector<std::string> &env = {})
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    for (const std::string &assignment : env)
        putenv(const_cast<char *>(assignment.c_str()));
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Runs a short command to its end.
bool run(const std::vector<std::string> &args)
{
    const pid_t pid = spawn(args);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// A viewable window of that name, searched down to the window manager's frames' clients.
std::optional<Window> findViewable(Display *display, Window parent, const char *name, int depth)
{
    Window root = 0;
    Window parentOut = 0;
    Window *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        if (windowName(display, children[i]) == name)
            found = children[i];
        else if (depth > 0)
            found = findViewable(display, children[i], name, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

// A rectangle in a window's own coordinates.
struct Area
{
    int x;
    int y;
    int width;
    int height;
};

// The pixels of a rectangle of the window, row by row; empty when they cannot be read.
std::vector<unsigned long> pixels(Display *display, Window window, const Area &rect)
{
    XImage *image =
        XGetImage(display, window, rect.x, rect.y, rect.width, rect.height, AllPlanes, ZPixmap);
    std::vector<unsigned long> result;
    if (!image)
        return result;
    for (int row = 0; row < rect.height; ++row) {
        for (int col = 0; col < rect.width; ++col)
            result.push_back(XGetPixel(image, col, row));
    }
    XDestroyImage(image);
    return result;
}

// Whether any of the pixels (0xRRGGBB) is coloured rather than grey.
bool hasColour(const std::vector<unsigned long> &pixels)
{
    return std::any_of(pixels.begin(), pixels.end(), [](unsigned long pixel) {
        const int red = int(pixel >> 16 & 0xff);
        const int green = int(pixel >> 8 & 0xff);
        const int blue = int(pixel & 0xff);
        return std::max({red, green, blue}) - std::min({red, green, blue}) > 40;
    });
}

// Polls every half millisecond; returns the milliseconds waited, or -1 on timeout.
template <class Condition> double waitFor(Condition condition, double timeoutMs)
{
    const auto start = Clock::now();
    while (!condition()) {
        if (msSince(start) > timeoutMs)
            return -1;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return msSince(start);
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 10;
    std::string program = RATEWRIGHT_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--program" && i + 1 < argc) {
            program = argv[++i];
        } else {
            std::fprintf(arg == "--help" ? stdout : stderr,
                         "Usage: preview-bench [--runs N] [--program PATH]\n"
                         "Starts the program on a private Xvfb with openbox, computes a chart "
                         "and opens the\npreview from the toolbar N times (default 10, after "
                         "one uncounted run): the time\nfrom the click to the mapped preview "
                         "window, and xdotool's own start. The program asks CUPS_SERVER for its\n"
                         "printer (none when unset). Needs Xvfb, openbox and xdotool (status 77 "
                         "without them).\n");
            return arg == "--help" ? 0 : 2;
        }
    }
    for (const char *tool : {"Xvfb", "openbox", "xdotool"}) {
        if (!run({"sh", "-c", std::string("command -v ") + tool})) {
            std::printf("preview-bench: skipped, %s is not installed\n", tool);
            return 77;
        }
    }

    PrivateServer xvfb;
    const std::string displayName = xvfb.start();
    if (displayName.empty()) {
        std::fprintf(stderr, "preview-bench: Xvfb did not start\n");
        return 1;
    }
    setenv("DISPLAY", displayName.c_str(), 1);
    XSetErrorHandler(ignoreXErrors);
    Display *display = XOpenDisplay(displayName.c_str());
    const pid_t openbox = spawn({"openbox", "--sm-disable"});
    char runtime[] = "/tmp/preview-bench.XXXXXX";
    const bool haveRuntime = mkdtemp(runtime) != nullptr;
    // The print server the program asks for its printer: CUPS_SERVER as given to the bench, else
    // none at all.
    const char *cupsServer = std::getenv("CUPS_SERVER");
    const pid_t app = spawn({program}, {std::string("XDG_RUNTIME_DIR=") + runtime,
                                        std::string("CUPS_SERVER=") +
                                            (cupsServer ? cupsServer : "/nonexistent/cups.sock"),
                                        "LC_ALL=C.UTF-8"});
    const Window root = DefaultRootWindow(display);
    int status = 1;
    std::vector<double> clickToMapped;
    std::vector<double> xdotoolAlone;
    double firstMs = -1;

    [&] {
        std::optional<Window> main;
        if (waitFor([&] { return (main = findViewable(display, root, kMainTitle, 3)).has_value(); },
                    20000) < 0) {
            std::fprintf(stderr, "preview-bench: the main window did not show\n");
            return;
        }
        // The splash screen lies over the grid until it goes.
        waitFor([&] { return findViewable(display, root, kSplashTitle, 3).has_value(); }, 3000);
        if (waitFor([&] { return !findViewable(display, root, kSplashTitle, 3); }, 15000) < 0) {
            std::fprintf(stderr, "preview-bench: the splash screen stayed\n");
            return;
        }
        // The main window is activated and its frame centred once the splash screen has gone:
        // its place counts when it has not moved for 300 ms.
        int x = 0;
        int y = 0;
        const auto placeNow = [&] {
            int nowX = 0;
            int nowY = 0;
            Window child = 0;
            XTranslateCoordinates(display, *main, root, 0, 0, &nowX, &nowY, &child);
            const bool moved = nowX != x || nowY != y;
            x = nowX;
            y = nowY;
            return moved;
        };
        placeNow();
        const auto settling = Clock::now();
        for (auto still = Clock::now(); msSince(still) < 300 && msSince(settling) < 5000;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (placeNow())
                still = Clock::now();
        }
        // A click on the grid computes the chart and enables Print Preview, whose picture then
        // turns from grey to colour. A click that comes while the window manager is still busy
        // with the window can be lost: it is repeated until the button shows its colours.
        const Area button{408, 4, 24, 24};
        const auto printEnabled = [&] { return hasColour(pixels(display, *main, button)); };
        int clicks = 0;
        for (; clicks < 5 && !printEnabled(); ++clicks) {
            run({"xdotool", "mousemove", std::to_string(x + 100), std::to_string(y + 160), "click",
                 "1"});
            waitFor(printEnabled, 2000);
        }
        if (!printEnabled()) {
            std::fprintf(stderr,
                         "preview-bench: a click on the grid did not enable Print Preview\n");
            return;
        }
        const std::string buttonX = std::to_string(x + 408 + 12);
        const std::string buttonY = std::to_string(y + 4 + 12);
        run({"xdotool", "mousemove", buttonX, buttonY});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        for (int i = 0; i <= runs; ++i) {
            const auto before = Clock::now();
            run({"xdotool", "mousemove", buttonX, buttonY});
            const double alone = msSince(before);

            // A button acts on its release. "xdotool click" holds the button down for 100 ms
            // before it lets go, so the button goes down first and the clock starts when the
            // release is sent, without waiting for xdotool to end.
            run({"xdotool", "mousedown", "1"});
            const auto clicked = Clock::now();
            const pid_t release = spawn({"xdotool", "mouseup", "1"});
            const double waited = waitFor(
                [&] { return findViewable(display, root, kPreviewTitle, 3).has_value(); }, 10000);
            waitpid(release, nullptr, 0);
            if (waited < 0) {
                std::fprintf(stderr, "preview-bench: the preview did not show\n");
                return;
            }
            const double mapped = msSince(clicked);
            if (i == 0)
                firstMs = mapped;
            if (i > 0) { // the first run fills the caches
                clickToMapped.push_back(mapped);
                xdotoolAlone.push_back(alone);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            run({"xdotool", "key", "Escape"});
            if (waitFor([&] { return !findViewable(display, root, kPreviewTitle, 3); }, 10000) <
                0) {
                std::fprintf(stderr, "preview-bench: Escape did not close the preview\n");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        status = 0;
    }();

    endProcess(app);
    endProcess(openbox);
    if (display)
        XCloseDisplay(display);
    if (haveRuntime)
        rmdir(runtime);
    if (status != 0)
        return status;

    const auto [minIt, maxIt] = std::minmax_element(clickToMapped.begin(), clickToMapped.end());
    std::printf("click on Print Preview to the preview mapped: median %.1f ms (min %.1f, max "
                "%.1f) over %d runs; target %.0f ms\n",
                median(clickToMapped), *minIt, *maxIt, runs, kTargetMs);
    std::printf("the first showing of the run (not counted): %.1f ms\n", firstMs);
    std::printf("of which xdotool's own start, measured beside it: median %.1f ms\n",
                median(xdotoolAlone));
    return 0;
}
