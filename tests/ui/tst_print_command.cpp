// The print command in-process: the main window prepares the chart, shows it in the preview
// window through the engine's preview hook, and lets go of the pages on every way out. Runs
// without a printer (CUPS_SERVER points at nothing).

#include "FnpNumericEdit.h"
#include "Main.h"
#include "Preview.h"
#include "Qrchart.h"
#include "application.h"
#include "explorerbutton.h"
#include "label.h"
#include "messageboxcatcher.h"
#include "pagesource.h"
#include "paymentchartsource.h"
#include "previewhook.h"
#include "printeraccess.h"
#include "qrpreview.h"
#include "report.h"
#include "watchdog.h"

#include <QAction>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

const QString kOtherMessage =
    QStringLiteral("An unidentified error has occurred.\n\nPlease contact Quindle Software.");

QImage pageImage(const report::PageSource &pages, int index)
{
    const QSize size = pages.pageSize().toSize();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    pages.drawPage(index, painter);
    return image;
}

// Pages whose printing fails, as a printer driver's error would.
class FailingPages : public report::PageSource
{
public:
    int pageCount() const override { return 1; }
    QSizeF pageSize() const override { return {767, 1097}; }
    void drawPage(int, QPainter &) const override {}
    using report::PageSource::print;
    bool print(report::PrinterAccess &) const override
    {
        throw report::PrintError("the printer driver failed");
    }
    void writePdf(const QString &) const override {}
};

// A chart source whose grid cannot be read.
class BrokenSource : public PaymentChartSource
{
public:
    int chartRowCount() const override { return 12; }
    QString chartCell(int, int) const override { throw std::runtime_error("no grid"); }
    double chartLoanAmount() const override { return 1; }
    double chartInterestRate() const override { return 1; }
    double chartTermYears() const override { return 1; }
};

} // namespace

class PrintCommandTest : public WatchedTest
{
    Q_OBJECT

    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<TFmPreview> m_preview;
    std::unique_ptr<TQRPaymentChart> m_report;
    int m_preparations = 0;

    TfrmMain &main() { return *m_main; }

    // Counts the report's preparations: each one starts with the report's before-print event.
    void countPreparations()
    {
        auto original = m_report->Rep->BeforePrint;
        m_report->Rep->BeforePrint = [this, original](bool &printReport) {
            ++m_preparations;
            original(printReport);
        };
    }

protected:
    void initTest() override
    {
        m_preparations = 0;
        m_main = std::make_unique<TfrmMain>();
        m_preview = std::make_unique<TFmPreview>();
        m_report = std::make_unique<TQRPaymentChart>();
        QRPaymentChart = m_report.get();
        m_report->setSource(m_main.get());
        countPreparations();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        main().CalculatePaymentTable(m_main.get());
        QVERIFY(main().btnPrint->isEnabled());
    }

    void cleanupTest() override
    {
        QRPaymentChart = nullptr;
        m_report.reset();
        m_preview.reset();
        m_main.reset();
    }

private slots:
    // State: a computed chart. Action: Print Preview from the toolbar or the context menu, then
    // Close. Expected: the preview shows the one prepared page modally; afterwards the pages
    // are released and the window keeps no pointer to them.
    void printPreviewShowsThePreparedPages_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("toolbar") << false;
        QTest::newRow("context menu") << true;
    }

    void printPreviewShowsThePreparedPages()
    {
        QFETCH(bool, fromMenu);
        const report::PageSource *shown = nullptr;
        int pageCount = 0;
        QString pageText;
        whenModalShows([&](QWidget *modal) {
            QCOMPARE(modal, m_preview.get());
            shown = m_preview->QRPreview1->Pages();
            pageCount = m_preview->QRPreview1->PageCount();
            pageText = m_preview->Label1->Caption();
            QTest::mouseClick(m_preview->bbClose, Qt::LeftButton);
        });
        if (fromMenu)
            main().mnuPopPrint->trigger();
        else
            QTest::mouseClick(main().btnPrint, Qt::LeftButton);

        QVERIFY(shown);
        QCOMPARE(pageCount, 1);
        QCOMPARE(pageText, QStringLiteral("Page 1 of 1"));
        QVERIFY(!m_preview->isVisible());
        QCOMPARE(m_preview->QRPreview1->Pages(), nullptr);
        QCOMPARE(m_report->Rep->previewCaption(), QStringLiteral("Preview of Ratewright Chart"));
        QCOMPARE(m_report->Rep->progressCaption(), QStringLiteral("Preparing Ratewright Chart"));
        QCOMPARE(m_preparations, 1);
    }

    // State: a chart previewed once. Action: change the loan, preview again, and Print from the
    // preview. Expected: the second command prepares anew (the page differs); Print prints
    // what was prepared without preparing again and closes the window.
    void everyCommandPreparesAfreshAndPrintUsesTheStoredPages()
    {
        QImage first;
        QImage second;
        whenModalShows([&](QWidget *) {
            first = pageImage(*m_preview->QRPreview1->Pages(), 0);
            QTest::keyClick(m_preview.get(), Qt::Key_Escape);
        });
        QTest::mouseClick(main().btnPrint, Qt::LeftButton);
        QVERIFY(!m_preview->isVisible());
        QCOMPARE(m_preparations, 1);

        main().edtLoan->setValue(250000.0);
        main().CalculatePaymentTable(main().edtLoan);
        whenModalShows([&](QWidget *) {
            second = pageImage(*m_preview->QRPreview1->Pages(), 0);
            QTest::mouseClick(m_preview->bbPrint, Qt::LeftButton);
        });
        QTest::mouseClick(main().btnPrint, Qt::LeftButton);
        QCOMPARE(m_preparations, 2);
        QVERIFY(!first.isNull());
        QCOMPARE(second.size(), first.size());
        QVERIFY(second != first);
        QVERIFY(!m_preview->isVisible());
    }

    // State: a grid that cannot be read. Action: Print Preview. Expected: the general message,
    // no preview, no pages left behind.
    void anErrorWhilePreparingReachesTheErrorHandler()
    {
        BrokenSource broken;
        m_report->setSource(&broken);
        MessageBoxCatcher boxes;
        QTest::mouseClick(main().btnPrint, Qt::LeftButton);
        const bool previewShown = m_preview->isVisible();
        QTRY_COMPARE(boxes.texts, QStringList{kOtherMessage});
        // Not a print failure: no details.
        QCOMPARE(boxes.details, QStringList{QString()});
        QVERIFY(!previewShown);
        QCOMPARE(m_preview->QRPreview1->Pages(), nullptr);
        m_report->setSource(nullptr);
    }

    // State: the preview open on a printer that fails. Action: Print. Expected: the general
    // message, the window stays open; Close then ends the command and releases the pages.
    void aPrintFailureLeavesThePreviewOpen()
    {
        FailingPages failing;
        MessageBoxCatcher boxes;
        bool openAfterFailure = false;
        whenModalShows([&](QWidget *) {
            m_preview->QRPreview1->setPages(&failing);
            QTest::mouseClick(m_preview->bbPrint, Qt::LeftButton);
            openAfterFailure = m_preview->isVisible();
            QTest::mouseClick(m_preview->bbClose, Qt::LeftButton);
        });
        QTest::mouseClick(main().btnPrint, Qt::LeftButton);
        QCOMPARE(boxes.texts, QStringList{kOtherMessage});
        // The fixed message, and why printing failed behind it.
        QCOMPARE(boxes.details, QStringList{QStringLiteral("the printer driver failed")});
        QVERIFY(openAfterFailure);
        QVERIFY(!m_preview->isVisible());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(m_preview->QRPreview1->Pages(), nullptr);
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    PrintCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print_command.moc"
