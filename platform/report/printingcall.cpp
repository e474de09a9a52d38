#include "printingcall.h"

#include "printeraccess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace report {

namespace {

// Calls that passed their limit and have not returned yet.
std::atomic<int> g_unanswered{0};

struct CallState
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    std::atomic_bool givenUp{false};
    std::exception_ptr error;
    // The loop waiting for the call, while there is one.
    QPointer<QEventLoop> loop;
};

std::string notAnswering(const char *what)
{
    return std::string("The printing system does not answer (") + what + ").";
}

} // namespace

void callPrintingSystem(const PrintingCall &call, std::chrono::milliseconds limit, const char *what)
{
    if (g_unanswered.load() > 0)
        throw PrintError(notAnswering(what));

    const auto state = std::make_shared<CallState>();
    std::thread([state, call] {
        std::exception_ptr error;
        try {
            call(state->givenUp);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(state->mutex);
        state->done = true;
        state->error = error;
        if (state->abandoned)
            --g_unanswered;
        if (state->loop)
            QMetaObject::invokeMethod(state->loop.data(), &QEventLoop::quit, Qt::QueuedConnection);
        state->finished.notify_all();
    }).detach();

    std::unique_lock lock(state->mutex);
    if (QCoreApplication::instance()) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(limit);
        while (!state->done && deadline.isActive()) {
            state->loop = &loop;
            lock.unlock();
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            lock.lock();
        }
        state->loop = nullptr;
    } else {
        state->finished.wait_for(lock, limit, [&state] { return state->done; });
    }
    if (!state->done) {
        state->abandoned = true;
        state->givenUp = true;
        ++g_unanswered;
        throw PrintError(notAnswering(what));
    }
    if (state->error)
        std::rethrow_exception(state->error);
}

} // namespace report
