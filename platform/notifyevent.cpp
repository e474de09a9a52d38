#include "notifyevent.h"

#include "application.h"

void RaiseNotifyEvent(const TNotifyEvent &handler, QObject *sender)
{
    if (handler)
        RunReportingErrors(sender, [&] { handler(sender); });
}

bool ReportToApplication(QObject *sender, std::exception_ptr error)
{
    if (!Application)
        return false;
    Application->HandleException(sender, std::move(error));
    return true;
}
