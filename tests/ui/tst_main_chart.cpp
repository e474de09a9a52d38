// The main window in-process: the chart recalculated from each of the window's events, from new
// inputs and steps, in the window's regional formats and in the locale's character set.

#include "main_fixture.h"

class MainWindowChartTest : public MainWindowTest
{
    Q_OBJECT

private slots:
    void recalculatesOnEachEvent_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("leaving edtLoan") << QStringLiteral("edtLoan");
        QTest::newRow("leaving edtTerm") << QStringLiteral("edtTerm");
        QTest::newRow("leaving edtInterest") << QStringLiteral("edtInterest");
        QTest::newRow("clicking rgLoan") << QStringLiteral("rgLoan");
        QTest::newRow("clicking rgInterest") << QStringLiteral("rgInterest");
        QTest::newRow("clicking the grid") << QStringLiteral("grid");
    }

    void recalculatesOnEachEvent()
    {
        QFETCH(QString, event);
        showWindow();
        TfrmMain &w = *m_window;
        if (event.startsWith(QLatin1String("edt"))) {
            TFnpNumericEdit *field = fieldNamed(w, event);
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else if (event == QLatin1String("rgLoan")) {
            clickRadio(w.rgLoan, 3);
        } else if (event == QLatin1String("rgInterest")) {
            clickRadio(w.rgInterest, 3);
        } else {
            clickCell(w.grdPayment, 2, 2);
        }
        QTRY_COMPARE(PaymentTableCalculated, 1);
        QCOMPARE(gridRows(w.grdPayment), defaultChartRows());
        QCOMPARE(w.grdPayment->Col(), 4);
        QCOMPARE(w.grdPayment->Row(), 6);
        QCOMPARE(w.grdPayment->CellBackground(4, 2), kYellow);
        QCOMPARE(w.grdPayment->CellBackground(2, 6), kYellow);
        QVERIFY(w.btnPrint->isEnabled());
        QVERIFY(w.mnuPopPrint->isEnabled());
    }

    void newInputsGiveANewChart()
    {
        showWindow();
        TfrmMain &w = *m_window;
        w.edtLoan->setFocus();
        QTRY_VERIFY(w.edtLoan->hasFocus());
        QTest::keyClicks(w.edtLoan, QStringLiteral("1000")); // the select-all is replaced
        QCOMPARE(w.edtLoan->text(), QStringLiteral("1000.00"));
        QTest::keyClick(w.edtLoan, Qt::Key_Tab);
        QTRY_COMPARE(PaymentTableCalculated, 1);
        QCOMPARE(w.grdPayment->Cells(0, 1), QStringLiteral(" ($4,000.00)"));
        QCOMPARE(w.grdPayment->Cells(4, 1), QStringLiteral(" ($32.46)"));
        QCOMPARE(w.grdPayment->Cells(3, 5), QStringLiteral(" $0.00"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.edtTerm));
    }

    // Choosing a step other than the one chosen gives a chart with that step.
    void choosingAnotherStepGivesANewChart_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QString>("text");
        QTest::newRow("loan step 100: first amount")
            << QStringLiteral("rgLoan") << 0 << QPoint(0, 1) << QStringLiteral(" $99,500.00");
        QTest::newRow("loan step 100: last amount")
            << QStringLiteral("rgLoan") << 0 << QPoint(0, 11) << QStringLiteral(" $100,500.00");
        QTest::newRow("loan step 100: a payment")
            << QStringLiteral("rgLoan") << 0 << QPoint(1, 1) << QStringLiteral(" $759.40");
        QTest::newRow("rate step 1: first rate")
            << QStringLiteral("rgInterest") << 8 << QPoint(1, 0) << QStringLiteral("  5.75%");
        QTest::newRow("rate step 1: last rate")
            << QStringLiteral("rgInterest") << 8 << QPoint(7, 0) << QStringLiteral("  11.75%");
        QTest::newRow("rate step 1: a payment")
            << QStringLiteral("rgInterest") << 8 << QPoint(1, 1) << QStringLiteral(" $593.77");
    }

    void choosingAnotherStepGivesANewChart()
    {
        QFETCH(QString, group);
        QFETCH(int, index);
        QFETCH(QPoint, cell);
        QFETCH(QString, text);
        showWindow();
        TfrmMain &w = *m_window;
        TRadioGroup *radio = group == QLatin1String("rgLoan") ? w.rgLoan : w.rgInterest;
        QVERIFY(radio->ItemIndex() != index);
        clickRadio(radio, index);
        QCOMPARE(radio->ItemIndex(), index);
        QTRY_COMPARE(PaymentTableCalculated, 1);
        QCOMPARE(w.grdPayment->Cells(cell.x(), cell.y()), text);
        // The centre stays the entered amount and rate.
        QCOMPARE(w.grdPayment->Cells(0, 6), QStringLiteral(" $100,000.00"));
        QCOMPARE(w.grdPayment->Cells(4, 0), QStringLiteral("  8.75%"));
    }

    // State: the window given the French Canadian layout (amount, space, symbol; "," decimals;
    // a narrow no-break space between thousands). Action: a recalculation. Expected: every cell
    // of the default chart in that layout, the rate headings with "," as well.
    void chartFollowsTheWindowsRegionalSettings()
    {
        m_window->setRegionalSettings(frenchCanadianSettings());
        showWindow();
        recalculate();
        TfrmMain &w = *m_window;
        QCOMPARE(w.grdPayment->Cells(1, 1), QStringLiteral(" 725,05 $"));
        QCOMPARE(w.grdPayment->Cells(0, 1), QStringLiteral(" 95\u202f000,00 $"));
        QCOMPARE(w.grdPayment->Cells(2, 0), QStringLiteral("  8,25%"));
        // The same chart in the default layout, character for character but for the layout.
        const QStringList expected = defaultChartRows();
        for (int row = 1; row < 12; ++row)
            for (int col = 0; col < 8; ++col) {
                QString plain = w.grdPayment->Cells(col, row);
                plain.remove(QStringLiteral(" $")).remove(QChar(0x202f)).replace(u',', u'.');
                QString original = expected[row].split(u'|')[col];
                original.remove(u'$').remove(u',');
                QCOMPARE(plain, original);
            }
    }

    // Run once more under a KOI8-R locale (ui-main-koi8r): the locale's currency symbol and
    // separators reach the grid as the characters they are.
    void currencyCellsInTheLocaleCharset()
    {
        const QByteArray wanted = qgetenv("RATEWRIGHT_TEST_LOCALE");
        if (!wanted.isEmpty())
            QVERIFY2(QByteArray(std::setlocale(LC_MONETARY, nullptr)) == wanted,
                     "the locale is not installed (scripts/install-deps.sh generates it)");
        showWindow();
        TfrmMain &w = *m_window;
        recalculate();
        const QString symbol = QString::fromStdString(userRegionalSettings().currencySymbol);
        QVERIFY(!symbol.isEmpty());
        for (int col = 0; col < 8; ++col)
            for (int row = 0; row < 12; ++row)
                QVERIFY2(!w.grdPayment->Cells(col, row).contains(QChar::ReplacementCharacter),
                         qPrintable(w.grdPayment->Cells(col, row)));
        QVERIFY2(w.grdPayment->Cells(1, 1).contains(symbol), qPrintable(w.grdPayment->Cells(1, 1)));
        if (wanted == "ru_RU.KOI8-R")
            QCOMPARE(symbol, QStringLiteral("\u0440\u0443\u0431"));
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    MainWindowChartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_chart.moc"
