// The main window in-process: its state after start-up, and Exit.

#include "main_fixture.h"

class MainWindowStartupTest : public MainWindowTest
{
    Q_OBJECT

private slots:
    // Before any calculation the window holds the default inputs and a grid with only its headers
    // filled in.
    void startupState()
    {
        showWindow();
        TfrmMain &w = *m_window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Ratewright Calculator 32, " RATEWRIGHT_VERSION));
        QCOMPARE(w.edtLoan->text(), QStringLiteral("100000.00"));
        QCOMPARE(w.edtTerm->text(), QStringLiteral("25"));
        QCOMPARE(w.edtInterest->text(), QStringLiteral("8.750"));
        QCOMPARE(w.rgLoan->ItemIndex(), 3);
        QCOMPARE(w.rgInterest->ItemIndex(), 3);

        // The first column's texts begin with a space, unlike the rate headers in row 0.
        QCOMPARE(w.grdPayment->Cells(0, 0), QStringLiteral(" Amount/Rate"));
        QCOMPARE(w.grdPayment->Cells(0, 1), QStringLiteral(" $95,000.00"));
        QCOMPARE(w.grdPayment->Cells(0, 11), QStringLiteral(" $105,000.00"));
        QCOMPARE(w.grdPayment->Cells(1, 0), QStringLiteral("8.00%"));
        QCOMPARE(w.grdPayment->Cells(7, 0), QStringLiteral("9.50%"));
        // Columns 1 to 7 of rows 1 to 11 stay empty, in line with the calculation counter still at
        // 0.
        for (int col = 1; col < 8; ++col)
            for (int row = 1; row < 12; ++row)
                QVERIFY(w.grdPayment->Cells(col, row).isEmpty());

        // The current cell is column 4, row 6, and the highlight paints its column's first row and
        // its row's first column yellow, for example (4,1) and (1,6), while other cells such as
        // (1,1) stay white.
        QCOMPARE(w.grdPayment->Col(), 4);
        QCOMPARE(w.grdPayment->Row(), 6);
        QCOMPARE(w.grdPayment->CellBackground(4, 1), kYellow);
        QCOMPARE(w.grdPayment->CellBackground(1, 6), kYellow);
        QCOMPARE(w.grdPayment->CellBackground(1, 1), QColor(Qt::white));

        QVERIFY(!w.btnPrint->isEnabled());
        QVERIFY(!w.mnuPopPrint->isEnabled());
        QCOMPARE(PaymentTableCalculated, 0);
        QVERIFY(w.pnlDisclaim->isHidden());
        // Polled because the loan field gets the focus only after the window has shown and become
        // active.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.edtLoan));

        QVERIFY(!w.mnuPopCopy->isEnabled());
        // The menu has seven entries in a fixed order with two separators, and the second entry is
        // the window's own copy action.
        QCOMPARE(w.mnuPop->actions().size(), 7);
        QCOMPARE(w.mnuPop->actions()[0]->text(), QStringLiteral("&Print Preview"));
        QCOMPARE(w.mnuPop->actions()[1], w.mnuPopCopy);
        QCOMPARE(w.mnuPopCopy->text(), QStringLiteral("&Copy Chart"));
        QVERIFY(w.mnuPop->actions()[2]->isSeparator());
        QCOMPARE(w.mnuPop->actions()[3]->text(), QStringLiteral("Disclaimer..."));
        QCOMPARE(w.mnuPop->actions()[4]->text(), QStringLiteral("&About..."));
        QVERIFY(w.mnuPop->actions()[5]->isSeparator());
        QCOMPARE(w.mnuPop->actions()[6]->text(), QStringLiteral("E&xit"));
    }

    void exitClosesTheWindow()
    {
        showWindow();
        // Exit is checked right after it is triggered, so hiding the window happens within the
        // trigger call.
        m_window->mnuPopExit->trigger();
        QVERIFY(!m_window->isVisible());
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    MainWindowStartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_startup.moc"
