// The printing module: Qt's print support behind the report engine's PrinterAccess. Built as a
// module of its own and loaded by the engine when it first needs a printer or a page layout.

#include "printeraccess.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <dlfcn.h>

namespace {

// A printer made from `info` keeps Qt's A4 until it is told the queue's own paper; with the
// paper set, its page layout carries the printable area the queue gives that paper.
void useDefaultPaper(QPrinter &printer, const QPrinterInfo &info)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    const QPageSize paper = info.defaultPageSize();
    if (paper.isValid())
        printer.setPageSize(paper);
}

// The error of the last CUPS request this thread made, or an empty text. Qt submits a print
// job to CUPS when the painter ends and ignores a refusal, so the job's own status is read here
// from the client library that Qt's print plugin has loaded; nothing is loaded when it has not.
QString lastCupsError()
{
    void *library = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return {};
    using StatusFunction = int (*)();
    using TextFunction = const char *(*)();
    using StatusTextFunction = const char *(*)(int);
    const auto status = reinterpret_cast<StatusFunction>(dlsym(library, "cupsLastError"));
    const auto text = reinterpret_cast<TextFunction>(dlsym(library, "cupsLastErrorString"));
    const auto statusText = reinterpret_cast<StatusTextFunction>(dlsym(library, "ippErrorString"));
    QString error;
    // Statuses from 0x0400 up are client and server errors.
    constexpr int kFirstError = 0x0400;
    if (status && status() >= kFirstError) {
        const int code = status();
        const QString name = statusText && statusText(code)
                                 ? QString::fromUtf8(statusText(code))
                                 : QStringLiteral("status 0x%1").arg(code, 4, 16, QChar(u'0'));
        error = report::printingSystemError(text && text() ? QString::fromUtf8(text()) : QString(),
                                            name);
    }
    dlclose(library);
    return error;
}

class QtPrinterJob : public report::PrinterJob
{
public:
    explicit QtPrinterJob(const QPrinterInfo &info)
        : m_name(info.printerName()), m_printer(info, QPrinter::HighResolution)
    {
        useDefaultPaper(m_printer, info);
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
    QString error() const override { return lastCupsError(); }

private:
    QString m_name;
    QPrinter m_printer;
};

class QtPrinterAccess : public report::PrinterAccess
{
public:
    std::optional<report::PrinterPage> defaultPrinter() override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return std::nullopt;
        QPrinter printer(info, QPrinter::HighResolution);
        useDefaultPaper(printer, info);
        return report::PrinterPage{info.printerName(), printer.pageLayout()};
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

namespace report {

extern "C" __attribute__((visibility("default"))) PrinterAccess *ratewright_printer_access()
{
    static QtPrinterAccess access;
    return &access;
}

} // namespace report
