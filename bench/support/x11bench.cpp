/*
 * Timing, reaping and window-name helpers for benchmarks that fork children onto an X server.
 * Callers fork children and reap them through processGone, which endProcess polls after SIGTERM;
 * PrivateServer runs its Xvfb the same way and learns the display number through a pipe.
 */
#include "x11bench.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace x11bench {

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Sorts its own copy; for an even count it averages the middle two: {1, 3, 5, 7} gives 4.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0;
}

bool processGone(pid_t pid, int *status)
{
    int st = 0;
    if (waitpid(pid, &st, WNOHANG) != pid)
        return false;
    if (status)
        *status = st;
    return true;
}

void endProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const auto start = Clock::now();
    // Polls every 10 ms; after 5 s without an exit, SIGKILL and a blocking wait reap it.
    while (!processGone(pid)) {
        if (msSince(start) > 5000) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string windowName(Display *display, Window window)
{
    char *name = nullptr;
    std::string result;
    if (XFetchName(display, window, &name) && name)
        result = name;
    if (name)
        XFree(name);
    return result;
}

PrivateServer::~PrivateServer()
{
    endProcess(m_pid);
}

std::string PrivateServer::start()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    m_pid = fork();
    if (m_pid == 0) {
        close(pipeFds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(pipeFds[1]);
        // -displayfd makes Xvfb pick a free display number and write it, newline-terminated, to
        // that descriptor; execlp searches PATH, and exit 127 after a failed exec is what start
        // reads as missing.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp", "-screen",
               "0", "1280x1024x24", static_cast<char *>(nullptr));
        _exit(127);
    }
    // The parent closes its write end so a read sees end of file if Xvfb exits without writing.
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    pollfd readable{pipeFds[0], POLLIN, 0};
    while (poll(&readable, 1, 10000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeFds[0]);
    int status = 0;
    if (number.empty() || processGone(m_pid, &status)) {
        m_missing = WIFEXITED(status) && WEXITSTATUS(status) == 127;
        if (m_pid > 0 && !processGone(m_pid))
            endProcess(m_pid);
        m_pid = -1;
        return {};
    }
    return ":" + number;
}

} // namespace x11bench
