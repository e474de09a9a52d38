#include "printingcall.h"

#include "printeraccess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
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
    std::thread worker([state, task = call]() mutable {
        std::exception_ptr error;
        try {
            task(state->givenUp);
        } catch (...) {
            error = std::current_exception();
        }
        // What the call holds (pages, fonts, a printer) goes before its caller hears that it is
        // done: the caller may go on to end the program, and with it Qt.
        task = nullptr;
        const std::lock_guard lock(state->mutex);
        state->done = true;
        state->error = error;
        if (state->abandoned)
            --g_unanswered;
        if (state->loop)
            QMetaObject::invokeMethod(state->loop.data(), &QEventLoop::quit, Qt::QueuedConnection);
        state->finished.notify_all();
    });
    // A thread that ends in time is joined: Qt's per-thread data (its font cache) goes with it
    // before the caller carries on, which may be to end the program. One that does not is left
    // to end alone.
    const auto release = qScopeGuard([&worker, &state] {
        bool done = false;
        {
            const std::lock_guard lock(state->mutex);
            done = state->done;
        }
        if (done)
            worker.join();
        else
            worker.detach();
    });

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
        lock.unlock();
        throw PrintError(notAnswering(what));
    }
    const std::exception_ptr error = state->error;
    lock.unlock();
    if (error)
        std::rethrow_exception(error);
}

} // namespace report
