#pragma once

#include <QPageLayout>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

class QPagedPaintDevice;

namespace report {

// A print job that failed, or a printing system that could not be asked: what() names the reason.
class PrintError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The default printer, open for one job: a paged paint device at the printer's high resolution,
// portrait, on the printer's default paper, painting inside the printable area.
class PrinterJob
{
public:
    virtual ~PrinterJob() = default;
    virtual QString printerName() const = 0;
    virtual QPagedPaintDevice &device() = 0;
    virtual int resolution() const = 0;
    // The printable area in device pixels.
    virtual QSizeF paintArea() const = 0;
    virtual void abort() = 0;
    // True when the printer reports an error or the job was aborted.
    virtual bool failed() const = 0;
    // Why the printing system refused or failed the job, once it has ended; empty when it did not.
    virtual QString error() const = 0;
};

// A printer and the page it prints on by default.
struct PrinterPage
{
    QString printerName;
    QPageLayout layout;
};

// What the report engine needs of Qt's print support. It lives in a module of its own, loaded
// the first time a page layout or a printer is wanted, so that a program that only makes a
// report, or shows one prepared on a given paper, never maps the print support library.
//
// Each call may wait on the printing system (CUPS) without a limit of its own; the engine makes
// the calls on a thread of their own with a time limit (printingcall.h).
class PrinterAccess
{
public:
    virtual ~PrinterAccess() = default;
    // The default printer and its default paper, portrait; nothing when there is no default
    // printer.
    virtual std::optional<PrinterPage> defaultPrinter() = 0;
    // The layout Qt gives a portrait page of `size` when there is no printer.
    virtual QPageLayout layoutWithoutPrinter(const QPageSize &size) = 0;
    // A job on the default printer's default paper, or nothing when there is no default printer.
    virtual std::unique_ptr<PrinterJob> openDefaultPrinter() = 0;
};

// The reason a CUPS request failed: its message, or the name of its status where the message is
// empty or only tells that the last system call went well ("Success"), as after a connection
// that broke.
inline QString printingSystemError(const QString &message, const QString &statusName)
{
    const QString text = message.trimmed();
    return text.isEmpty() || text == QLatin1String("Success") ? statusName : text;
}

// The module's one entry point, looked up by this name.
using PrinterAccessEntry = PrinterAccess *(*)();
inline constexpr char kPrinterAccessEntry[] = "ratewright_printer_access";
extern "C" PrinterAccess *ratewright_printer_access();
static_assert(std::is_same_v<decltype(&ratewright_printer_access), PrinterAccessEntry>);

// The module's access, loaded on first use. Throws PrintError when the module cannot be loaded.
PrinterAccess &printerAccess();

} // namespace report
