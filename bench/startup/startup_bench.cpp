// How fast the program shows its windows and how much memory it takes, against the floor of the
// toolkit: a bare Qt Widgets program that shows one label, started alternately with ours so that
// both see the same machine. Both run on an X server without a window manager, so that their
// top-level windows map straight onto the root window and each map is reported to us as a
// MapNotify there.

#include "x11bench.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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
#ifndef BARE_PROGRAM
#define BARE_PROGRAM "startup-bare"
#endif

namespace {

using namespace x11bench;

// The bare program's only window has this title, so it serves as both its splash and its main
// title.
const char kBareTitle[] = "startup-bare";
// The splash screen's title in French, as WM_NAME holds it: Latin-1 (type STRING), which is what
// windowName() reads.
const char kFrenchSplashTitle[] = "Gracieuset\xe9 de Quindle Software";
// Targets relative to the bare program of the same run.
constexpr double kSplashTargetRatio = 1.15;
// Targets compare medians: with a bare median of 200 ms, the splash passes at up to 230 ms and the
// main window at up to 300 ms; memory passes at up to 4 MiB above the bare peak.
constexpr double kMainTargetRatio = 1.5;
constexpr double kMemoryTargetExtraMiB = 4;

struct Options
{
    int runs = 10;
    int warmups = 1; // runs not counted: they fill the file and font caches
    std::string program = RATEWRIGHT_PROGRAM;
    std::string bare = BARE_PROGRAM;
    std::string display;        // empty: start a private Xvfb
    double settleSeconds = 2.0; // memory is read this long after the start
    std::string language;       // "fr" or "en": both programs run under that locale alone
};

// One start of one program; a field left at -1 was not observed, and column drops it before
// medians are taken.
struct Sample
{
    double splashMs = -1;
    double mainMs = -1;
    double peakMiB = -1;
    // True when the splash mapped before the main window; report prints MAIN FIRST otherwise.
    bool splashFirst = false;
};

void usage(FILE *to)
{
    std::fprintf(to,
                 "Usage: startup-bench [--runs N] [--warmup W] [--program PATH] [--bare PATH]\n"
                 "                     [--display :N] [--settle S] [--language fr|en]\n"
                 "\n"
                 "Starts the program and a bare Qt Widgets program (one label) N times each\n"
                 "(default 10), alternately, on an X server without a window manager, after W\n"
                 "uncounted runs of each (default 1). Measures from fork/exec when the splash\n"
                 "screen and the main window (the bare program: its label) are mapped, and the\n"
                 "peak resident memory (VmHWM) S seconds (default 2) after the start; then ends\n"
                 "the program with SIGTERM. Reports medians and their ratios to the bare program.\n"
                 "Starts its own Xvfb (must be installed) unless --display names a running\n"
                 "server, which must have no window manager. --language fr runs both programs\n"
                 "under LANG=fr_CA.UTF-8 (en: en_US.UTF-8) with LANGUAGE, LC_ALL and LC_MESSAGES\n"
                 "unset; without it they inherit the environment and ours is expected in English.\n"
                 "Default program: %s\nDefault bare program: %s\n",
                 RATEWRIGHT_PROGRAM, BARE_PROGRAM);
}

// Returns nullopt for an unknown flag, a flag without its value, a language other than fr or en,
// or out-of-range numbers; atoi and atof give 0 for non-numeric text, so --runs abc fails the runs
// < 1 check.
std::optional<Options> parseOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            // Help exits at once, even when other arguments would have been rejected.
            std::exit(0);
        } else if (arg == "--runs" && hasValue) {
            options.runs = std::atoi(argv[++i]);
        } else if (arg == "--warmup" && hasValue) {
            options.warmups = std::atoi(argv[++i]);
        } else if (arg == "--program" && hasValue) {
            options.program = argv[++i];
        } else if (arg == "--bare" && hasValue) {
            options.bare = argv[++i];
        } else if (arg == "--display" && hasValue) {
            options.display = argv[++i];
        } else if (arg == "--settle" && hasValue) {
            options.settleSeconds = std::atof(argv[++i]);
        } else if (arg == "--language" && hasValue) {
            options.language = argv[++i];
            if (options.language != "fr" && options.language != "en")
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (options.runs < 1 || options.warmups < 0 || options.settleSeconds < 0)
        return std::nullopt;
    return options;
}

double peakResidentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0; // the line reads "VmHWM:  12345 kB"
    }
    return -1;
}

struct Subject
{
    std::string program;
    const char *splashTitle;
    const char *mainTitle;
};

// Starts the subject once and returns the times, from just before fork, of the first map of each
// title, plus memory read after the settle time; nullopt when fork fails or no main window maps
// within 30 s.
std::optional<Sample> measureOnce(Display *display, const std::string &displayName,
                                  const Subject &subject, const Options &options,
                                  const std::string &runtimeDir)
{
    const Window root = DefaultRootWindow(display);
    // Selected before the fork so that no map of the child's top-level windows can be missed.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True); // forget what earlier runs left in the queue

    Sample sample;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        // The child connects to the chosen X server with its own runtime directory, whatever
        // platform or Wayland session the benchmark's environment names.
        setenv("DISPLAY", displayName.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("WAYLAND_DISPLAY");
        if (!options.language.empty()) {
            for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
                unsetenv(name);
            setenv("LANG", options.language == "fr" ? "fr_CA.UTF-8" : "en_US.UTF-8", 1);
        }
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // No path search, matching the access check in main; _exit(127) skips the parent's exit
        // handlers when exec fails.
        execl(subject.program.c_str(), subject.program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }

    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (sample.mainMs < 0) {
        // Gives up after 30 s, or as soon as the child has exited, ending it and dropping this
        // run.
        if (msSince(start) > 30000 || processGone(pid)) {
            std::fprintf(stderr, "startup-bench: %s did not map its main window\n",
                         subject.program.c_str());
            endProcess(pid);
            return std::nullopt;
        }
        // Wakes when the X connection has data, or after 10 ms to check the limits again.
        poll(&connection, 1, 10);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            const double at = msSince(start);
            const std::string name = windowName(display, event.xmap.window);
            // Only the first map of each title counts; for the bare program both titles match the
            // same event, so its splash and main times are equal.
            if (name == subject.splashTitle && sample.splashMs < 0) {
                sample.splashMs = at;
                sample.splashFirst = sample.mainMs < 0;
            }
            if (name == subject.mainTitle && sample.mainMs < 0)
                sample.mainMs = at;
        }
    }

    // Memory is read settleSeconds after the start, not after the map: with 2 s and the main
    // window at 450 ms, this sleeps 1550 ms; a later map means no sleep at all.
    const double settleMs = options.settleSeconds * 1000 - msSince(start);
    if (settleMs > 0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(settleMs));
    // Read before endProcess, since the /proc entry is gone once the child is reaped.
    sample.peakMiB = peakResidentMiB(pid);
    endProcess(pid);
    // Stops watching the root and discards queued events so the next run starts from an empty
    // queue.
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return sample;
}

// Pulls one field from every sample through a member pointer, keeping only observed (non-negative)
// values.
std::vector<double> column(const std::vector<Sample> &samples, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample &sample : samples) {
        if (sample.*field >= 0)
            values.push_back(sample.*field);
    }
    return values;
}

void report(const std::vector<Sample> &ours, const std::vector<Sample> &bare)
{
    std::printf("%4s %11s %11s %11s  %11s %11s  %s\n", "run", "splash ms", "main ms", "VmHWM MiB",
                "bare ms", "bare MiB", "order");
    // Rows pair the two lists by index and stop at the shorter one.
    for (size_t i = 0; i < ours.size() && i < bare.size(); ++i) {
        const Sample &s = ours[i];
        std::printf("%4zu %11.1f %11.1f %11.1f  %11.1f %11.1f  %s\n", i + 1, s.splashMs, s.mainMs,
                    s.peakMiB, bare[i].mainMs, bare[i].peakMiB,
                    s.splashMs < 0  ? "no splash"
                    : s.splashFirst ? "splash first"
                                    : "MAIN FIRST");
    }
    // Medians cover counted runs only; the bare program's time is when its label mapped.
    const double bareMs = median(column(bare, &Sample::mainMs));
    const double bareMiB = median(column(bare, &Sample::peakMiB));
    const double splashMs = median(column(ours, &Sample::splashMs));
    const double mainMs = median(column(ours, &Sample::mainMs));
    const double peakMiB = median(column(ours, &Sample::peakMiB));
    const auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    std::printf("\nbare window    median %8.1f ms   peak %6.2f MiB\n", bareMs, bareMiB);
    std::printf("splash mapped  median %8.1f ms   %5.2fx bare   target <= %.2fx: %s\n", splashMs,
                splashMs / bareMs, kSplashTargetRatio,
                verdict(splashMs <= kSplashTargetRatio * bareMs));
    std::printf("main mapped    median %8.1f ms   %5.2fx bare   target <= %.2fx: %s\n", mainMs,
                mainMs / bareMs, kMainTargetRatio, verdict(mainMs <= kMainTargetRatio * bareMs));
    std::printf("peak memory    median %8.2f MiB %+5.2f MiB    target <= +%.0f MiB: %s\n", peakMiB,
                peakMiB - bareMiB, kMemoryTargetExtraMiB,
                verdict(peakMiB <= bareMiB + kMemoryTargetExtraMiB));
}

} // namespace

int main(int argc, char **argv)
{
    // Bad options print the usage to stderr and exit with 2; a program that cannot be run exits
    // with 1 before any server starts.
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        usage(stderr);
        return 2;
    }
    for (const std::string &program : {options->program, options->bare}) {
        if (access(program.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "startup-bench: cannot run %s\n", program.c_str());
            return 1;
        }
    }

    // Started only when --display is empty; otherwise it holds no process and its destructor does
    // nothing.
    PrivateServer server;
    std::string displayName = options->display;
    if (displayName.empty()) {
        displayName = server.start();
        if (displayName.empty()) {
            std::fprintf(stderr, "startup-bench: %s\n",
                         server.missing() ? "Xvfb is not installed" : "Xvfb did not start");
            return 1;
        }
    }
    Display *display = XOpenDisplay(displayName.c_str());
    if (!display) {
        std::fprintf(stderr, "startup-bench: cannot open display %s\n", displayName.c_str());
        return 1;
    }
    // The default Xlib handler ends the program, so a window vanishing between its MapNotify and
    // windowName would stop the whole benchmark.
    XSetErrorHandler(ignoreXErrors);

    char runtimeTemplate[] = "/tmp/startup-bench.XXXXXX"; // mkdtemp makes it 0700
    // Given to every child as XDG_RUNTIME_DIR, and removed with its contents at the end.
    const char *runtimeDir = mkdtemp(runtimeTemplate);
    if (!runtimeDir) {
        std::perror("startup-bench: mkdtemp");
        return 1;
    }

    std::printf("startup-bench: %s against %s on %s, %d runs each, interleaved; memory read "
                "%.1f s after the start%s%s\n\n",
                options->program.c_str(), options->bare.c_str(), displayName.c_str(), options->runs,
                options->settleSeconds, options->language.empty() ? "" : "; language ",
                options->language.c_str());
    // The French splash title is expected only with --language fr; en and no language both expect
    // the English one.
    const Subject ours{options->program,
                       options->language == "fr" ? kFrenchSplashTitle : kSplashTitle, kMainTitle};
    const Subject bare{options->bare, kBareTitle, kBareTitle};
    int status = 0;
    std::vector<Sample> ourSamples, bareSamples;
    // Rounds start at -warmups and negative ones are not kept: --warmup 1 --runs 10 gives 11
    // rounds, 22 starts and 10 samples per program.
    for (int run = -options->warmups; run < options->runs; ++run) {
        // Bare first, then ours, in every round, so both see the machine in a similar state.
        for (const Subject *subject : {&bare, &ours}) {
            const std::optional<Sample> sample =
                measureOnce(display, displayName, *subject, *options, runtimeDir);
            // A failed start sets the exit status to 1, but the remaining runs still go on.
            if (!sample)
                status = 1;
            else if (run >= 0)
                (subject == &ours ? ourSamples : bareSamples).push_back(*sample);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    report(ourSamples, bareSamples);

    XCloseDisplay(display);
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDir, ignored);
    return status;
}
