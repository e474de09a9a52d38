#pragma once

#include <QPageLayout>
#include <QString>

#include <memory>
#include <optional>

class QPagedPaintDevice;

namespace report {

// The default printer, open for one job: a paged paint device at the printer's high resolution,
// portrait, painting inside the printable area.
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
};

// What the report engine needs of Qt's print support. It lives in a module of its own, loaded
// the first time a page layout or a printer is wanted, so that a program that only makes a
// report, or shows one prepared on a given paper, never maps the print support library.
class PrinterAccess
{
public:
    virtual ~PrinterAccess() = default;
    // The default printer's page layout, portrait; nothing when there is no default printer.
    virtual std::optional<QPageLayout> defaultPrinterLayout() = 0;
    // The layout Qt gives a portrait page of `size` when there is no printer.
    virtual QPageLayout layoutWithoutPrinter(const QPageSize &size) = 0;
    // A job on the default printer, or nothing when there is none.
    virtual std::unique_ptr<PrinterJob> openDefaultPrinter() = 0;
};

// The module's one entry point, looked up by this name.
using PrinterAccessEntry = PrinterAccess *(*)();
inline constexpr char kPrinterAccessEntry[] = "ratewright_printer_access";

// The module's access, loaded on first use. Throws std::runtime_error when the module cannot be
// loaded.
PrinterAccess &printerAccess();

} // namespace report
