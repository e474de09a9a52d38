// The main window in-process: what the disclaimer panel disables and enables again, and what
// still works under it.

#include "main_fixture.h"

class MainWindowDisclaimerTest : public MainWindowTest
{
    Q_OBJECT

private slots:
    // Each test runs twice: once on the untouched window and once after a chart has been computed,
    // because the print and copy commands are enabled only once a chart exists.
    void disclaimer_data()
    {
        QTest::addColumn<bool>("chartFirst");
        QTest::newRow("before any chart") << false;
        QTest::newRow("after a chart") << true;
    }

    void disclaimer()
    {
        QFETCH(bool, chartFirst);
        showWindow();
        TfrmMain &w = *m_window;
        if (chartFirst)
            recalculate();

        // A click on Disclaim shows the panel and disables the grid, the four toolbar buttons, the
        // title and the link label, but the entry fields and the loan step choice stay usable.
        QTest::mouseClick(w.btnDisclaim, Qt::LeftButton);
        QVERIFY(w.pnlDisclaim->isVisible());
        QVERIFY(!w.grdPayment->isEnabled());
        for (TExplorerButton *b : {w.btnExit, w.btnHelp, w.btnPrint, w.btnDisclaim})
            QVERIFY(!b->isEnabled());
        QVERIFY(!w.lblTitle->isEnabled());
        QVERIFY(!w.UrlLabel1->isEnabled());
        QVERIFY(w.edtLoan->isEnabled());
        QVERIFY(w.rgLoan->isEnabled());
        // The context menu keeps whatever state it had, so the print and copy entries are enabled
        // only if a chart came first.
        QCOMPARE(w.mnuPopPrint->isEnabled(), chartFirst); // the menu is left alone
        QCOMPARE(w.mnuPopCopy->isEnabled(), chartFirst);
        QVERIFY(w.mnuPopExit->isEnabled());

        // Showing it again changes nothing.
        w.btnDisclaimClick(&w);
        QVERIFY(w.pnlDisclaim->isVisible());

        // Agree enables everything again except Print, which comes back only when there is a chart
        // to print.
        QTest::mouseClick(w.btnAgree, Qt::LeftButton);
        QVERIFY(w.pnlDisclaim->isHidden());
        QVERIFY(w.grdPayment->isEnabled());
        for (TExplorerButton *b : {w.btnExit, w.btnHelp, w.btnDisclaim})
            QVERIFY(b->isEnabled());
        QCOMPARE(w.btnPrint->isEnabled(), chartFirst);
        QCOMPARE(w.mnuPopPrint->isEnabled(), chartFirst);
        QCOMPARE(w.mnuPopCopy->isEnabled(), chartFirst);
        QVERIFY(w.lblTitle->isEnabled());
        QVERIFY(w.UrlLabel1->isEnabled());
    }

    // Leaving a field while the panel is up still computes the chart and enables printing, yet the
    // panel stays shown.
    void leavingAFieldUnderTheDisclaimerRecalculates()
    {
        showWindow();
        TfrmMain &w = *m_window;
        w.btnDisclaimClick(&w);
        w.edtLoan->setFocus();
        QTRY_VERIFY(w.edtLoan->hasFocus());
        QTest::keyClick(w.edtLoan, Qt::Key_Tab);
        // Polled rather than checked once, since the recalculation follows the Tab through the
        // event loop.
        QTRY_COMPARE(PaymentTableCalculated, 1);
        QVERIFY(w.mnuPopPrint->isEnabled());
        QVERIFY(w.btnPrint->isEnabled());
        QVERIFY(w.pnlDisclaim->isVisible());
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    MainWindowDisclaimerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_disclaimer.moc"
