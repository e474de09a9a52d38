/*
 * Runs event handlers with exceptions sent to Application's HandleException; with no Application,
 * reportToApplication returns false and the exception is rethrown.
 */
#include "notifyevent.h"

#include "application.h"

void raiseNotifyEvent(const TNotifyEvent &handler, QObject *sender)
{
    if (handler)
        runReportingErrors(sender, [&] { handler(sender); });
}

bool reportToApplication(QObject *sender, std::exception_ptr error)
{
    if (!Application)
        return false;
    Application->HandleException(sender, std::move(error));
    return true;
}
