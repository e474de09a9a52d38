#pragma once

#include <exception>
#include <functional>

class QObject;

// The handler type of the components' events: it receives the object whose event fired.
using TNotifyEvent = std::function<void(QObject *Sender)>;

// Calls the handler, if one is set. An exception it throws goes straight to the application's
// error reporting (TApplication::HandleException) instead of unwinding through Qt's event
// delivery, which is built without exception support and would skip its own clean-up. Without a
// TApplication the exception propagates.
void raiseNotifyEvent(const TNotifyEvent &handler, QObject *sender);

// Hands an exception to the application's error reporting; false when there is no TApplication.
bool reportToApplication(QObject *sender, std::exception_ptr error);

// Runs `body` the way raiseNotifyEvent runs a handler: an exception goes to the application's error
// reporting, or on to the caller when there is no TApplication.
template <class F> void runReportingErrors(QObject *sender, F &&body)
{
    try {
        body();
    } catch (...) {
        if (!reportToApplication(sender, std::current_exception()))
            throw;
    }
}
