// Printing prepared pages through a printer the test controls: every way a job can fail names
// its reason, and a printing system that does not answer cannot hold the caller.

#include "printeraccess.h"
#include "printingcall.h"
#include "report.h"
#include "watchdog.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <mutex>

using namespace report;

namespace {

// A PDF writer in memory that refuses to start page `failAt` (1-based; 0 never).
class FakeDevice : public QPdfWriter
{
public:
    // Tests the printing of prepared pages against FakePrinters, a PrinterAccess whose default
    // printer and jobs follow a JobScript. Each FakeJob paints into a FakeDevice, a QPdfWriter
    // over a QBuffer that fills FakePrinters::output. A finished job can therefore be checked as
    // PDF bytes, and a failure can be scripted at the start of the job, at a page break or as an
    // error string. twoPages prepares the two-page report that the printing tests use. The last
    // tests call printingSystemError and callPrintingSystem directly, the latter with a call that
    // blocks until the test releases it.
    FakeDevice(QIODevice *device, int failAt) : QPdfWriter(device), m_failAt(failAt) {}
    bool newPage() override
    {
        // The first page needs no newPage call, so m_page starts at 1 and is raised before the
        // comparison. With failAt 2, the first call, the break into page 2, returns false.
        if (++m_page == m_failAt)
            return false;
        return QPdfWriter::newPage();
    }

private:
    int m_failAt;
    int m_page = 1;
};

struct JobScript
{
    bool printerThere = true;
    // When set, the job's PDF writer is given no output device.
    bool beginFails = false;
    // The page whose newPage call fails; 0 means none.
    int failAtPage = 0;
    // Returned by the job's error(); empty means no error.
    QString error;
};

class FakeJob : public PrinterJob
{
public:
    FakeJob(const JobScript &script, QByteArray &output)
        : m_script(script), m_buffer(&output),
          m_device(script.beginFails ? nullptr : &m_buffer, script.failAtPage)
    {
        // The buffer writes into the caller's byte array, FakePrinters::output.
        m_buffer.open(QIODevice::WriteOnly);
        m_device.setResolution(300);
    }
    QString printerName() const override { return QStringLiteral("Fake"); }
    QPagedPaintDevice &device() override { return m_device; }
    int resolution() const override { return m_device.resolution(); }
    QSizeF paintArea() const override
    {
        // The layout's paint rectangle in device pixels at the 300 dpi set in the constructor.
        return m_device.pageLayout().paintRectPixels(m_device.resolution()).size();
    }
    void abort() override {}
    bool failed() const override { return false; }
    QString error() const override { return m_script.error; }

private:
    JobScript m_script;
    QBuffer m_buffer;
    FakeDevice m_device;
};

class FakePrinters : public PrinterAccess
{
public:
    JobScript script;
    QByteArray output;

    std::optional<PrinterPage> defaultPrinter() override
    {
        if (!script.printerThere)
            return std::nullopt;
        // Letter with 18-point margins. At 96 units to the inch, 18 points is a quarter inch, or
        // 24 units, which gives the 816 × 1056 paper and the 768 × 1008 printable area checked
        // below.
        return PrinterPage{QStringLiteral("Fake"),
                           QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                       QMarginsF(18, 18, 18, 18), QPageLayout::Point)};
    }
    QPageLayout layoutWithoutPrinter(const QPageSize &size) override
    {
        return QPageLayout(size, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                           QPageLayout::Point);
    }
    std::unique_ptr<PrinterJob> openDefaultPrinter() override
    {
        if (!script.printerThere)
            return nullptr;
        // Every job writes into the same output array.
        return std::make_unique<FakeJob>(script, output);
    }
};

// Two pages, each with its header.
std::unique_ptr<PreparedReport> twoPages(bool fromPrinter)
{
    Report rep;
    PageGeometry geometry;
    geometry.paper = QSizeF(816, 1056);
    geometry.printable = QRectF(24, 24, 768, 300);
    // A non-empty name makes the geometry count as coming from a printer; the "printer went away"
    // row expects this name in its message.
    geometry.printerName = fromPrinter ? QStringLiteral("QA4") : QString();
    rep.setPageGeometry(geometry);
    rep.addBand(BandType::PageHeader, 20);
    rep.addBand(BandType::Detail, 100);
    rep.addBand(BandType::PageFooter, 20);
    int rows = 0;
    // more is true for the first three calls only, so there are three 100-unit rows. The 300-unit
    // height less the 20-unit footer leaves 280; the header and two rows reach 220, and a third
    // row would reach 320, so it moves to page 2.
    rep.OnNeedData = [&rows](bool &more) { more = rows++ < 3; };
    return rep.Prepare();
}

int pdfPages(const QByteArray &pdf)
{
    // Each of the four endings matches a page object but not "/Type /Pages", the page tree node
    // whose name has the same start.
    return int(pdf.count("/Type /Page\n")) + int(pdf.count("/Type /Page\r")) +
           int(pdf.count("/Type /Page/")) + int(pdf.count("/Type /Page "));
}

} // namespace

class TestPrinting : public WatchedTest
{
    Q_OBJECT

private slots:
    void paperComesFromTheDefaultPrinter();
    void aJobPrintsEveryPage();
    void failuresNameTheirReason_data();
    void failuresNameTheirReason();
    void withoutAnyPrinterNothingIsPrinted();
    void aBrokenConnectionIsNamedByItsStatus_data();
    void aBrokenConnectionIsNamedByItsStatus();
    void aCallThatDoesNotAnswerEndsAtItsLimit();
};

void TestPrinting::paperComesFromTheDefaultPrinter()
{
    FakePrinters printers;
    PageGeometry geometry = defaultPageGeometry(printers);
    QVERIFY(geometry.fromPrinter());
    QCOMPARE(geometry.printerName, QStringLiteral("Fake"));
    // Letter, 8.5 × 11 in, with quarter-inch margins.
    QCOMPARE(geometry.paper, QSizeF(816, 1056));
    QCOMPARE(geometry.printable, QRectF(24, 24, 768, 1008));

    printers.script.printerThere = false;
    geometry = defaultPageGeometry(printers);
    QVERIFY(!geometry.fromPrinter());
    QVERIFY(geometry.printerName.isEmpty());
    // The C locale measures in metric units: A4.
    QCOMPARE(qRound(geometry.paper.width()), 793);
}

void TestPrinting::aJobPrintsEveryPage()
{
    FakePrinters printers;
    const auto pages = twoPages(true);
    QCOMPARE(pages->pageCount(), 2);
    QVERIFY(pages->print(printers));
    QVERIFY(printers.output.startsWith("%PDF-"));
    QCOMPARE(pdfPages(printers.output), 2);
}

void TestPrinting::failuresNameTheirReason_data()
{
    QTest::addColumn<bool>("printerThere");
    QTest::addColumn<bool>("beginFails");
    QTest::addColumn<int>("failAtPage");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("the printer went away") << false << false << 0 << QString()
                                           << "The printer QA4 is no longer the default printer, "
                                              "and there is no other.";
    QTest::newRow("job not accepted")
        << true << true << 0 << QString() << "The printer Fake did not accept the print job.";
    QTest::newRow("job not accepted, with a reason")
        << true << true << 0 << "Unauthorized"
        << "The printer Fake did not accept the print job: Unauthorized";
    QTest::newRow("failed at page 2")
        << true << false << 2 << QString() << "The print job failed at page 2.";
    // Nothing fails while painting in this row, yet a non-empty error() after the job is reported
    // as a refusal.
    QTest::newRow("refused by the server")
        << true << false << 0 << "server-error-service-unavailable"
        << "The printer Fake refused the print job: server-error-service-unavailable";
}

void TestPrinting::failuresNameTheirReason()
{
    QFETCH(bool, printerThere);
    QFETCH(bool, beginFails);
    QFETCH(int, failAtPage);
    QFETCH(QString, error);
    QFETCH(QString, message);
    FakePrinters printers;
    // The aggregate order is printerThere, beginFails, failAtPage, error.
    printers.script = {printerThere, beginFails, failAtPage, error};
    const auto pages = twoPages(true);
    try {
        pages->print(printers);
        // Every row is a failure, so print must throw PrintError; any return fails the test.
        QFAIL("the job was reported as printed");
    } catch (const PrintError &e) {
        QCOMPARE(QString::fromStdString(e.what()), message);
    }
}

void TestPrinting::withoutAnyPrinterNothingIsPrinted()
{
    FakePrinters printers;
    printers.script.printerThere = false;
    // Unlike the "printer went away" row, this geometry names no printer, so finding none is not
    // an error: print returns false and writes nothing.
    QVERIFY(!twoPages(false)->print(printers));
    QVERIFY(printers.output.isEmpty());
}

void TestPrinting::aBrokenConnectionIsNamedByItsStatus_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the server's own words") << "Unauthorized"
                                            << "Unauthorized";
    QTest::newRow("a broken connection") << "Success"
                                         << "server-error-service-unavailable";
    QTest::newRow("no words") << " "
                              << "server-error-service-unavailable";
}

void TestPrinting::aBrokenConnectionIsNamedByItsStatus()
{
    QFETCH(QString, message);
    QFETCH(QString, reason);
    // A message of "Success" or only blanks gives no reason, so the status name is used in its
    // place; any other message is kept.
    QCOMPARE(printingSystemError(message, QStringLiteral("server-error-service-unavailable")),
             reason);
}

void TestPrinting::aCallThatDoesNotAnswerEndsAtItsLimit()
{
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    bool returned = false;
    bool toldItWasGivenUp = false;
    // Blocks until the test sets released, then records the given-up flag and signals returned. It
    // runs on a thread other than the test's, which goes on after the timeout.
    const auto hang = [&](const std::atomic_bool &givenUp) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return released; });
        toldItWasGivenUp = givenUp;
        returned = true;
        changed.notify_all();
    };
    // The caller's event loop goes on while it waits: a timer fires.
    bool ticked = false;
    // A zero timer fires only when an event loop runs, so ticked shows that events kept flowing
    // during the 300 ms wait.
    QTimer::singleShot(0, this, [&ticked] { ticked = true; });
    QVERIFY_THROWS_EXCEPTION(PrintError, callPrintingSystem(hang, std::chrono::milliseconds(300),
                                                            "asked for the default printer"));
    QVERIFY(ticked);

    // While that call has not returned, the next one fails at once without being made.
    bool made = false;
    try {
        // The earlier call is still blocked, so this one is refused at once, with a message that
        // names this call's label.
        callPrintingSystem([&made](const std::atomic_bool &) { made = true; },
                           std::chrono::minutes(1), "sent the print job");
        QFAIL("a second call went through");
    } catch (const PrintError &e) {
        QCOMPARE(QString::fromStdString(e.what()),
                 QStringLiteral("The printing system does not answer (sent the print job)."));
    }
    QVERIFY(!made);

    // Once it returns, calls go through again, and their errors reach the caller.
    {
        std::unique_lock lock(mutex);
        // released is set under the mutex so that the waiting hang cannot miss the notification.
        released = true;
        changed.notify_all();
        changed.wait(lock, [&] { return returned; });
    }
    // It can tell that its caller gave up on it, and so not submit a job the user was told failed.
    QVERIFY(toldItWasGivenUp);
    // Retried for up to ten seconds, because hang having returned does not mean callPrintingSystem
    // has yet recorded the earlier call as finished.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            try {
                callPrintingSystem([&made](const std::atomic_bool &) { made = true; },
                                   std::chrono::minutes(1), "test");
                return made;
            } catch (const PrintError &) {
                return false;
            }
        }(),
        10000);
    // An exception thrown by the call reaches the caller with its own type, not turned into a
    // PrintError.
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        callPrintingSystem([](const std::atomic_bool &) { throw std::invalid_argument("no"); },
                           std::chrono::minutes(1), "x"));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
