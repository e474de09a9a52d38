// The payment chart report reads the main window it is given nothing else of: the grid's rows
// and the three fields, through the source the window registers when it is created.

#include "FnpNumericEdit.h"
#include "Main.h"
#include "Qrchart.h"
#include "application.h"
#include "pagetexts.h"
#include "paymentchartsource.h"
#include "report.h"
#include "stringaligngrid.h"
#include "watchdog.h"

#include <QTest>

#include <memory>

class ReportSourceTest : public WatchedTest
{
    Q_OBJECT

private slots:
    void reportPrintsWhatTheWindowShows();
};

void ReportSourceTest::reportPrintsWhatTheWindowShows()
{
    auto window = std::make_unique<TfrmMain>();
    window->edtInterest->setValue(6.5);
    window->CalculatePaymentTable(window->edtInterest);
    // Typed but not yet recomputed: neither the rows nor the header show it, so the printed
    // page never contradicts itself.
    window->edtTerm->setValue(1);
    window->edtLoan->setValue(-250);

    TQRPaymentChart chart;
    chart.setSource(window.get());
    report::PageGeometry geometry;
    geometry.paper = QSizeF(793, 1123);
    geometry.printable = QRectF(13, 13, 767, 1097);
    chart.Rep->setPageGeometry(geometry);
    const auto pages = chart.Rep->Prepare();
    QCOMPARE(pages->pageCount(), 1);
    const QStringList shown = pageTexts(pages->page(0));
    for (const char *text : {"$100000", "6.5%", "25 years", " Amount/Rate"})
        QVERIFY2(shown.contains(QString::fromLatin1(text)), text);
    for (const char *text : {"1 years", "$-250"})
        QVERIFY2(!shown.contains(QString::fromLatin1(text)), text);
    for (int row = 0; row < window->grdPayment->RowCount(); ++row) {
        for (int col = 0; col < 8; ++col)
            QVERIFY(shown.contains(window->grdPayment->Cells(col, row)));
    }
}

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    ReportSourceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_report_source.moc"
