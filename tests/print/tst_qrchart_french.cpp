// The payment chart report in French: its page texts, the amounts in the regional settings'
// format, and every line inside the page and clear of the others, the header's longer labels
// included.

#include "Qrchart.h"
#include "application.h"
#include "language.h"
#include "pagetexts.h"
#include "paymentchartsource.h"
#include "report.h"
#include "watchdog.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Checks the payment chart report built from a fixed in-memory source: twelve rows, a 100000 loan
// at 8.75 and a term that the second test varies. The first test sets a comma as the decimal
// separator, prepares the report and looks for each expected text among page 0's texts. The second
// test prepares the report with default settings and walks page 0's text draw commands. main
// installs the user's language before any test runs and stops if it cannot.
class Chart : public PaymentChartSource
{
public:
    double years = 25;
    int chartRowCount() const override { return 12; }
    QString chartCell(int col, int row) const override
    {
        // Column 2, row 5 gives 2.5, so the text of every cell differs.
        return QStringLiteral("%1.%2").arg(col).arg(row);
    }
    double chartLoanAmount() const override { return 100000; }
    double chartInterestRate() const override { return 8.75; }
    double chartTermYears() const override { return years; }
};

} // namespace

class TestQrchartFrench : public WatchedTest
{
    Q_OBJECT

private slots:
    void pageTextsAreFrench()
    {
        Chart chart;
        TQRPaymentChart report;
        report.setSource(&chart);
        RegionalSettings settings;
        settings.decimalSeparator = ",";
        report.setRegionalSettings(settings);
        const QStringList shown = pageTexts(report.Rep->Prepare()->page(0));
        const QStringList expected{
            u"Ratewright Chart"_qs,
            u"Gracieuseté de Quindle Software"_qs,
            u"À propos de Quindle Software"_qs,
            u"Pour savoir ce que ferait une calculatrice bien à vous, visitez "_qs,
            u"https://www.example.com/"_qs,
            u"Montant du prêt\u00a0:"_qs,
            u"$100000"_qs,
            u"Taux d'intérêt\u00a0:"_qs,
            u"8,75\u00a0%"_qs,
            u"Amortissement\u00a0:"_qs,
            u"25 ans"_qs,
            u"avant de prendre toute décision concernant un prêt."_qs,
        };
        // Only presence is checked, so other texts and their order may vary; the failure message
        // names the missing text.
        for (const QString &text : expected)
            QVERIFY2(shown.contains(text), qPrintable(text));
        // The print date differs on each run, so only its start and a digit are matched, and
        // exactly one such text must appear.
        QCOMPARE(shown.filter(QRegularExpression(u"^Imprimé le \\d"_qs)).size(), 1);
    }

    void everyLineIsInsideThePageAndClearOfTheOthers_data()
    {
        QTest::addColumn<double>("years");
        QTest::newRow("25 years") << 25.0;
        // A term of 999 makes the term's text longer than a term of 25 does.
        QTest::newRow("the longest term") << 999.0;
    }

    void everyLineIsInsideThePageAndClearOfTheOthers()
    {
        QFETCH(double, years);
        Chart chart;
        chart.years = years;
        TQRPaymentChart report;
        report.setSource(&chart);
        report.setRegionalSettings(RegionalSettings{});
        const auto pages = report.Rep->Prepare();
        // The rules under the title and the header end at 750: a longer line would make the
        // page wider and print the whole report smaller.
        std::vector<const report::DrawCommand *> texts;
        for (const report::DrawCommand &command : pages->page(0).commands) {
            if (command.kind != report::DrawCommand::Kind::Text)
                continue;
            QVERIFY2(command.rect.right() <= 750, qPrintable(command.text));
            // Each text is compared with every earlier one, so each pair is checked once.
            // QRectF::intersects needs a shared area, so texts whose edges only touch still pass.
            for (const report::DrawCommand *other : texts)
                QVERIFY2(!command.rect.intersects(other->rect),
                         qPrintable(command.text + u" / "_qs + other->text));
            texts.push_back(&command);
        }
    }
};

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    // qFatal ends the run, so the tests never run in another language.
    if (!installUserLanguage())
        qFatal("The environment does not ask for French.");
    TestQrchartFrench test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qrchart_french.moc"
