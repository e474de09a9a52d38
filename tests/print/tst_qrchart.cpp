// The payment chart report with a chart source of its own: the texts on each page, every grid row
// printed once, page breaks where the report's own bands put them, the header texts. Where bands
// go for given heights is the placement's own test (tests/report/tst_bandplacer.cpp); these read
// the heights from the report.

#include "Qrchart.h"
#include "pagetexts.h"
#include "paymentchartsource.h"
#include "report.h"
#include "watchdog.h"

#include <QTest>

#include <stdexcept>

using report::BandPlacement;
using report::BandType;

namespace {

// A grid of `rows` rows whose cells read "c<col>r<row>"; reading past its end fails the test.
class FakeChart : public PaymentChartSource
{
public:
    // Each test may change `rows` before preparing; `chartRowCount` hands it to the report, so the
    // grid's size comes from this field and not from the report's own design.
    int rows = 12;
    double loan = 100000;
    double rate = 8.75;
    double years = 25;
    // Mutable because `chartCell` is const; it counts only reads that succeed, which lets
    // `printsExactlyTheGridsRows` check that each cell is read once.
    mutable int reads = 0;

    int chartRowCount() const override { return rows; }
    QString chartCell(int col, int row) const override
    {
        // Columns 0 to 7 give eight columns. Any read outside the grid throws `std::out_of_range`,
        // which escapes `Prepare` and fails the test, and is thrown before the counter moves.
        if (col < 0 || col > 7 || row < 0 || row >= rows)
            throw std::out_of_range("cell outside the grid");
        ++reads;
        // For example, column 0 of row 3 reads "c0r3"; `rowsOn` finds rows by that "c0r" prefix.
        return QStringLiteral("c%1r%2").arg(col).arg(row);
    }
    double chartLoanAmount() const override { return loan; }
    double chartInterestRate() const override { return rate; }
    double chartTermYears() const override { return years; }
};

// The printable area starts 13 units in, and the paper adds 13 units on each side. For example,
// `paper(1097)` gives a 767 x 1097 printable area on 793 x 1123 paper.
report::PageGeometry paper(qreal printableHeight, qreal printableWidth = 767)
{
    report::PageGeometry geometry;
    geometry.printable = QRectF(13, 13, printableWidth, printableHeight);
    geometry.paper = QSizeF(printableWidth + 26, printableHeight + 26);
    geometry.printerName = QStringLiteral("Test");
    return geometry;
}

// Keeps the placements of one band type in the page's own order; the tests use it to count titles,
// headers, footers and detail bands per page.
std::vector<BandPlacement> bandsOf(const report::StoredPage &page, BandType type)
{
    std::vector<BandPlacement> result;
    for (const BandPlacement &p : page.bands) {
        if (p.band == type)
            result.push_back(p);
    }
    return result;
}

// The grid rows on a page, in order, read from the first column's texts.
QStringList rowsOn(const report::StoredPage &page)
{
    QStringList rows;
    for (const QString &text : pageTexts(page)) {
        // Only first-column cells start with "c0r". `mid(2)` drops the "c0", so "c0r5" becomes
        // "r5", the form `expectedRows` builds.
        if (text.startsWith(QStringLiteral("c0r")))
            rows << text.mid(2);
    }
    return rows;
}

// The grid rows printed, in order, over all pages.
QStringList printedRows(const report::PreparedReport &pages)
{
    QStringList rows;
    // Pages are joined in order, so a row repeated or lost across a page break makes the list
    // differ from `expectedRows`.
    for (int i = 0; i < pages.pageCount(); ++i)
        rows << rowsOn(pages.page(i));
    return rows;
}

// For example, `expectedRows(3)` gives r0, r1, r2; a count of 0 gives an empty list.
QStringList expectedRows(int count)
{
    QStringList rows;
    for (int row = 0; row < count; ++row)
        rows << QStringLiteral("r%1").arg(row);
    return rows;
}

} // namespace

class TestQrchart : public WatchedTest
{
    Q_OBJECT

protected:
    void initTest() override;
    void cleanupTest() override;

private slots:
    void normalChartFitsOnePage();
    void shortPaperContinuesOnPageTwoWithTheSameHeader();
    void aRowReachingTheFooterGoesToTheNextPage();
    void titleAloneAlmostFillingThePageStillLeavesARowOnIt();
    void tinyPaperStillPrintsEveryRowOnce();
    void printsExactlyTheGridsRows_data();
    void printsExactlyTheGridsRows();
    void twoPreparationsPrintTheSameRows();
    void headerTexts_data();
    void headerTexts();
    void headerUsesTheDecimalSeparator();
    void everyTextFitsThePrintableWidth();
    void nothingButTheFooterReachesIntoTheFooterArea_data();
    void nothingButTheFooterReachesIntoTheFooterArea();
    void narrowPaperScalesThePageAsAWhole();
    void withoutASourceNothingIsPrepared();
    void theProgramsReportIsForgottenWhenItGoes();

private:
    // Both are created by each `initTest` and deleted by each `cleanupTest`, so no state passes
    // from one test to the next.
    FakeChart *m_chart = nullptr;
    TQRPaymentChart *m_report = nullptr;
};

void TestQrchart::initTest()
{
    m_chart = new FakeChart;
    m_report = new TQRPaymentChart;
    // The source must be set before `Prepare`; `withoutASourceNothingIsPrepared` clears it and
    // expects a `logic_error`.
    m_report->setSource(m_chart);
    m_report->setRegionalSettings(RegionalSettings{});
    // The default printable height of 1097 holds all 12 default rows on one page, as
    // `normalChartFitsOnePage` checks.
    m_report->Rep->setPageGeometry(paper(1097));
}

void TestQrchart::cleanupTest()
{
    // The report is deleted first, then the source it was given.
    delete m_report;
    delete m_chart;
}

void TestQrchart::normalChartFitsOnePage()
{
    const auto pages = m_report->Rep->Prepare();
    QCOMPARE(pages->pageCount(), 1);
    const report::StoredPage &page = pages->page(0);
    // On a single page the title, the page header and the page footer each appear exactly once,
    // with one detail band per row.
    for (BandType once : {BandType::Title, BandType::PageHeader, BandType::PageFooter})
        QCOMPARE(int(bandsOf(page, once).size()), 1);
    QCOMPARE(int(bandsOf(page, BandType::Detail).size()), 12);
    QCOMPARE(printedRows(*pages), expectedRows(12));

    const QStringList shown = pageTexts(page);
    QVERIFY(shown.contains(QStringLiteral("Ratewright Chart")));
    QVERIFY(shown.contains(QStringLiteral("Compliments of Quindle Software")));
    QVERIFY(shown.contains(QStringLiteral("https://www.example.com/")));
    QVERIFY(shown.contains(QStringLiteral("before making any loan decision.")));
    // Exactly one text begins with "Printed at ".
    QVERIFY(shown.filter(QStringLiteral("Printed at ")).size() == 1);
    // The design placeholders never print.
    QVERIFY(shown.filter(QStringLiteral("lblColumn")).isEmpty());
    QVERIFY(!shown.contains(QStringLiteral("MortgageAmt")));
}

void TestQrchart::shortPaperContinuesOnPageTwoWithTheSameHeader()
{
    // Room for the title, the header, the footer and about half the rows.
    m_report->Rep->setPageGeometry(
        paper(m_report->Title->height() + m_report->PageHeader->height() +
              6 * m_report->Detail->height() + m_report->PageFooter->height()));
    // The heights add up to room for six detail rows, so twelve rows need two pages.
    const auto pages = m_report->Rep->Prepare();
    QCOMPARE(pages->pageCount(), 2);
    QCOMPARE(printedRows(*pages), expectedRows(12));
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(!rowsOn(pages->page(i)).isEmpty(), qPrintable(QString::number(i + 1)));
        const QStringList shown = pageTexts(pages->page(i));
        // The loan, rate and term are page header texts, so they must repeat on the second page,
        // while the title appears only on the first.
        QVERIFY(shown.contains(QStringLiteral("$100000")));
        QVERIFY(shown.contains(QStringLiteral("8.75%")));
        QVERIFY(shown.contains(QStringLiteral("25 years")));
        QCOMPARE(int(bandsOf(pages->page(i), BandType::PageHeader).size()), 1);
        QCOMPARE(int(bandsOf(pages->page(i), BandType::PageFooter).size()), 1);
    }
    QVERIFY(pageTexts(pages->page(0)).contains(QStringLiteral("Ratewright Chart")));
    QVERIFY(bandsOf(pages->page(1), BandType::Title).empty());
    QVERIFY(!pageTexts(pages->page(1)).contains(QStringLiteral("Ratewright Chart")));
}

void TestQrchart::aRowReachingTheFooterGoesToTheNextPage()
{
    // The paper on which the last row would end on the footer's top, from the report's bands.
    const qreal allRowsEndOnTheFooter = m_report->Title->height() + m_report->PageHeader->height() +
                                        12 * m_report->Detail->height() +
                                        m_report->PageFooter->height();
    m_report->Rep->setPageGeometry(paper(allRowsEndOnTheFooter));
    auto pages = m_report->Rep->Prepare();
    QCOMPARE(pages->pageCount(), 2);
    // Only the last row moves; the other eleven stay on page one.
    QCOMPARE(rowsOn(pages->page(1)), QStringList{QStringLiteral("r11")});
    QCOMPARE(printedRows(*pages), expectedRows(12));

    m_report->Rep->setPageGeometry(paper(allRowsEndOnTheFooter + 1));
    pages = m_report->Rep->Prepare();
    QCOMPARE(pages->pageCount(), 1);
    QCOMPARE(printedRows(*pages), expectedRows(12));
}

void TestQrchart::titleAloneAlmostFillingThePageStillLeavesARowOnIt()
{
    // Too short for the whole title: the header and the heading row go over its lower part.
    m_report->Rep->setPageGeometry(
        paper(m_report->Title->height() + m_report->PageFooter->height() + 1));
    const auto pages = m_report->Rep->Prepare();
    QVERIFY(pageTexts(pages->page(0)).contains(QStringLiteral("Ratewright Chart")));
    QVERIFY(pageTexts(pages->page(0)).contains(QStringLiteral("$100000")));
    QCOMPARE(rowsOn(pages->page(0)), QStringList{QStringLiteral("r0")});
    QCOMPARE(printedRows(*pages), expectedRows(12));
}

void TestQrchart::tinyPaperStillPrintsEveryRowOnce()
{
    // At 300 units high the rows spread over more than two pages. Each page still needs its own
    // header, its own footer and at least one row.
    m_report->Rep->setPageGeometry(paper(300));
    const auto pages = m_report->Rep->Prepare();
    QCOMPARE(printedRows(*pages), expectedRows(12));
    QVERIFY(pages->pageCount() > 2);
    for (int i = 0; i < pages->pageCount(); ++i) {
        QVERIFY2(!rowsOn(pages->page(i)).isEmpty(), qPrintable(QString::number(i + 1)));
        QCOMPARE(int(bandsOf(pages->page(i), BandType::PageHeader).size()), 1);
        QCOMPARE(int(bandsOf(pages->page(i), BandType::PageFooter).size()), 1);
        QVERIFY(pageTexts(pages->page(i)).contains(QStringLiteral("$100000")));
    }
}

void TestQrchart::printsExactlyTheGridsRows_data()
{
    QTest::addColumn<int>("rows");
    // With zero rows nothing is printed and nothing is read, and `RowCounter` ends at 1.
    QTest::newRow("empty") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("five") << 5;
    QTest::newRow("twenty") << 20;
    QTest::newRow("sixty") << 60;
}

void TestQrchart::printsExactlyTheGridsRows()
{
    QFETCH(int, rows);
    m_chart->rows = rows;
    const auto pages = m_report->Rep->Prepare();
    QCOMPARE(printedRows(*pages), expectedRows(rows));
    // Eight reads per row, one for each column 0 to 7; for example, 20 rows give 160 reads.
    QCOMPARE(m_chart->reads, 8 * rows);
    // For the default grid of 12 rows the counter ends at 13.
    QCOMPARE(m_report->RowCounter, rows + 1);
}

void TestQrchart::twoPreparationsPrintTheSameRows()
{
    // The second preparation must yield the same 12 rows, so preparing must not carry anything
    // over from an earlier run.
    const QStringList first = printedRows(*m_report->Rep->Prepare());
    const QStringList second = printedRows(*m_report->Rep->Prepare());
    QCOMPARE(first, expectedRows(12));
    QCOMPARE(second, first);
}

void TestQrchart::headerTexts_data()
{
    QTest::addColumn<double>("loan");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("years");
    QTest::addColumn<QStringList>("expected");
    // The expected strings have no thousands separators and no trailing zeros: 1234.5 shows as
    // "$1234.5" and 1.0 as "1 years".
    QTest::newRow("start-up values")
        << 100000.0 << 8.75 << 25.0
        << QStringList{QStringLiteral("$100000"), QStringLiteral("8.75%"),
                       QStringLiteral("25 years")};
    QTest::newRow("half rate, one year, cents")
        << 1234.5 << 6.5 << 1.0
        << QStringList{QStringLiteral("$1234.5"), QStringLiteral("6.5%"),
                       QStringLiteral("1 years")};
    QTest::newRow("small rate") << 99999999.99 << 0.5 << 999.0
                                << QStringList{QStringLiteral("$99999999.99"),
                                               QStringLiteral("0.5%"), QStringLiteral("999 years")};
}

void TestQrchart::headerTexts()
{
    QFETCH(double, loan);
    QFETCH(double, rate);
    QFETCH(double, years);
    QFETCH(QStringList, expected);
    m_chart->loan = loan;
    m_chart->rate = rate;
    m_chart->years = years;
    const auto pages = m_report->Rep->Prepare();
    // The captions are checked right after `Prepare`, and the same strings must also be among the
    // first page's texts.
    QCOMPARE(m_report->lblMortgageAmt->Caption(), expected[0]);
    QCOMPARE(m_report->lblIRate->Caption(), expected[1]);
    QCOMPARE(m_report->lblNumPmts->Caption(), expected[2]);
    const QStringList shown = pageTexts(pages->page(0));
    for (const QString &text : expected)
        QVERIFY2(shown.contains(text), qPrintable(text));
}

void TestQrchart::headerUsesTheDecimalSeparator()
{
    RegionalSettings settings;
    // With these settings 123456.78 becomes "$123456,78": the decimal separator is replaced but no
    // thousands separator is inserted, and 8.75 becomes "8,75%".
    settings.decimalSeparator = ",";
    settings.thousandsSeparator = ".";
    m_report->setRegionalSettings(settings);
    m_chart->loan = 123456.78;
    m_report->Rep->Prepare();
    QCOMPARE(m_report->lblMortgageAmt->Caption(), QStringLiteral("$123456,78"));
    QCOMPARE(m_report->lblIRate->Caption(), QStringLiteral("8,75%"));
}

void TestQrchart::everyTextFitsThePrintableWidth()
{
    // A4 at 13 units' margin leaves 767 units; the address follows line 3 on its line.
    const auto pages = m_report->Rep->Prepare();
    // Every draw command on the page must end at or before 767, the printable width set by
    // `paper(1097)`.
    for (const report::DrawCommand &command : pages->page(0).commands)
        QVERIFY2(command.rect.right() <= 767, qPrintable(command.text));
    // `QRLabel9`'s box must end before `QRLabel6`'s begins, so the two never overlap on their
    // shared line.
    QVERIFY(m_report->QRLabel9->box().right() < m_report->QRLabel6->box().left());
}

void TestQrchart::nothingButTheFooterReachesIntoTheFooterArea_data()
{
    // The paper's height: the title (or not), the page header, `rows` rows and the page footer,
    // less `shortBy`.
    QTest::addColumn<bool>("title");
    QTest::addColumn<int>("rows");
    QTest::addColumn<qreal>("shortBy");
    // With no title and one row per page, the page breaks after every row. The 100-unit shortfall
    // forces the title-overlap case, and a zero shortfall is the exact fit.
    QTest::newRow("one row a page") << false << 1 << qreal(0);
    QTest::newRow("title cut by the header") << true << 0 << qreal(100);
    QTest::newRow("title and header just fit") << true << 0 << qreal(0);
}

void TestQrchart::nothingButTheFooterReachesIntoTheFooterArea()
{
    QFETCH(bool, title);
    QFETCH(int, rows);
    QFETCH(qreal, shortBy);
    const qreal height = (title ? m_report->Title->height() : 0) + m_report->PageHeader->height() +
                         rows * m_report->Detail->height() + m_report->PageFooter->height() -
                         shortBy;
    m_report->Rep->setPageGeometry(paper(height));
    const auto pages = m_report->Rep->Prepare();
    QCOMPARE(printedRows(*pages), expectedRows(12));
    // `footerTop` is measured from the top of the printable height. A command may lie wholly above
    // it or wholly below it, but never straddle it.
    const qreal footerTop = height - m_report->PageFooter->height();
    for (int i = 0; i < pages->pageCount(); ++i) {
        for (const report::DrawCommand &command : pages->page(i).commands) {
            QVERIFY2(command.rect.bottom() <= footerTop || command.rect.top() >= footerTop,
                     qPrintable(QStringLiteral("page %1: '%2' at %3..%4")
                                    .arg(i + 1)
                                    .arg(command.text)
                                    .arg(command.rect.top())
                                    .arg(command.rect.bottom())));
        }
        // The header values must appear on every page, even when a page holds no row.
        QVERIFY(pageTexts(pages->page(i)).contains(QStringLiteral("$100000")));
    }
}

void TestQrchart::narrowPaperScalesThePageAsAWhole()
{
    // A5 with small margins: 520 units wide, where the header's lines reach 750.
    m_report->Rep->setPageGeometry(paper(760, 520));
    const auto pages = m_report->Rep->Prepare();
    // The header's lines reach 750 units, so the layout is done 750 wide and the page is scaled by
    // 520 / 750 ≈ 0.693. The 760-unit printable height then stands for 760 × 750 / 520 ≈ 1096.15
    // layout units.
    const qreal scale = 520.0 / 750;
    QCOMPARE(pages->pageSize(), QSizeF(750, 760 / scale));
    QCOMPARE(printedRows(*pages), expectedRows(12));
    for (int i = 0; i < pages->pageCount(); ++i) {
        for (const report::DrawCommand &command : pages->page(i).commands)
            QVERIFY2(command.rect.right() <= 750, qPrintable(command.text));
    }
    // The footer sits on the bottom of the scaled page.
    QCOMPARE(bandsOf(pages->page(pages->pageCount() - 1), BandType::PageFooter).at(0).y,
             760 / scale - m_report->PageFooter->height());
}

void TestQrchart::withoutASourceNothingIsPrepared()
{
    // Without a source, `Prepare` must throw a `logic_error` rather than return pages.
    m_report->setSource(nullptr);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, m_report->Rep->Prepare());
}

void TestQrchart::theProgramsReportIsForgottenWhenItGoes()
{
    {
        TQRPaymentChart chart;
        // The program-wide pointer is set to a report that lives only inside this block; once the
        // report's destructor has run, the pointer must read null.
        QRPaymentChart = &chart;
    }
    QCOMPARE(QRPaymentChart, nullptr);
}

QTEST_MAIN(TestQrchart)
#include "tst_qrchart.moc"
