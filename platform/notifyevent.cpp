#include "notifyevent.h"

#include "application.h"

void RaiseNotifyEvent(const TNotifyEvent &handler, QObject *sender)
{
    if (!handler)
        return;
    if (!Application) {
        handler(sender);
        return;
    }
    try {
        handler(sender);
    } catch (...) {
        Application->HandleException(sender, std::current_exception());
    }
}
