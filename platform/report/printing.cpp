// The printing module: Qt's print support behind the report engine's PrinterAccess. Built as a
// module of its own and loaded by the engine when it first needs a printer or a page layout.

#include "printeraccess.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

class QtPrinterJob : public report::PrinterJob
{
public:
    explicit QtPrinterJob(const QPrinterInfo &info)
        : m_name(info.printerName()), m_printer(info, QPrinter::HighResolution)
    {
        m_printer.setPageOrientation(QPageLayout::Portrait);
        m_printer.setFullPage(false);
    }

    QString printerName() const override { return m_name; }
    QPagedPaintDevice &device() override { return m_printer; }
    int resolution() const override { return m_printer.resolution(); }
    QSizeF paintArea() const override { return m_printer.pageRect(QPrinter::DevicePixel).size(); }
    void abort() override { m_printer.abort(); }
    bool failed() const override
    {
        return m_printer.printerState() == QPrinter::Error ||
               m_printer.printerState() == QPrinter::Aborted;
    }

private:
    QString m_name;
    QPrinter m_printer;
};

class QtPrinterAccess : public report::PrinterAccess
{
public:
    std::optional<QPageLayout> defaultPrinterLayout() override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return std::nullopt;
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Portrait);
        return printer.pageLayout();
    }

    QPageLayout layoutWithoutPrinter(const QPageSize &size) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageSize(size);
        return printer.pageLayout();
    }

    std::unique_ptr<report::PrinterJob> openDefaultPrinter() override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return nullptr;
        return std::make_unique<QtPrinterJob>(info);
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) report::PrinterAccess *ratewright_printer_access()
{
    static QtPrinterAccess access;
    return &access;
}
