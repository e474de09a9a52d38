// The main window in-process: the term fallback, the two error messages, the chart kept after a
// failure and one message for the same failing inputs.

#include "main_fixture.h"

class MainWindowErrorsTest : public MainWindowTest
{
    Q_OBJECT

private slots:
    void termFallback_data()
    {
        QTest::addColumn<double>("term");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -5.0;
    }

    void termFallback()
    {
        QFETCH(double, term);
        showWindow();
        TfrmMain &w = *m_window;
        w.edtTerm->setValue(term);
        MessageBoxCatcher boxes;
        recalculate();
        QCOMPARE(boxes.texts,
                 QStringList{QStringLiteral("The number of years must be greater than 0.")});
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Information")});
        QCOMPARE(boxes.icons.value(0), QMessageBox::Information);
        QCOMPARE(w.edtTerm->text(), QStringLiteral("25"));
        QCOMPARE(gridRows(w.grdPayment), defaultChartRows());
        QCOMPARE(PaymentTableCalculated, 1);
    }

    void focusReturnsToTheLoanAfterAMessage()
    {
        // State: the term field holds 0 and has the focus.
        showWindow();
        TfrmMain &w = *m_window;
        w.edtTerm->setFocus();
        QTRY_VERIFY(w.edtTerm->hasFocus());
        QTest::keyClicks(w.edtTerm, QStringLiteral("0"));
        QCOMPARE(w.edtTerm->text(), QStringLiteral("0"));
        // Action: Tab leaves the field, whose recalculation shows the term message.
        MessageBoxCatcher boxes;
        QTest::keyClick(w.edtTerm, Qt::Key_Tab);
        QTRY_COMPARE(boxes.texts.size(), 1);
        // Expected: once the box is closed the window has the focus back, in the loan field.
        // (The offscreen platform does not hand activation back by itself; a window manager does.)
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.edtLoan));
        QCOMPARE(w.edtTerm->text(), QStringLiteral("25"));
        QCOMPARE(boxes.texts.size(), 1);
    }

    void errorsKeepTheLastCompleteChart_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rateStep");
        QTest::addColumn<QString>("message");
        QTest::newRow("loan is no number") << "edtLoan"
                                           << "12a" << 3 << kOtherMessage;
        QTest::newRow("rate is empty") << "edtInterest"
                                       << "" << 3 << kOtherMessage;
        QTest::newRow("term with a fraction") << "edtTerm"
                                              << "2.5" << 3 << kOtherMessage;
        QTest::newRow("term beyond 32 bits") << "edtTerm"
                                             << "3000000000" << 3 << kOtherMessage;
        QTest::newRow("term count beyond 32 bits") << "edtTerm"
                                                   << "178956971" << 3 << kOtherMessage;
        QTest::newRow("rate below -200") << "edtInterest"
                                         << "-199.000" << 8 << kMathMessage;
        QTest::newRow("loan overflows") << "edtLoan"
                                        << "1e39" << 3 << kMathMessage;
    }

    void errorsKeepTheLastCompleteChart()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, rateStep);
        QFETCH(QString, message);
        showWindow();
        TfrmMain &w = *m_window;

        // First a failing run before any chart: nothing gets enabled.
        TFnpNumericEdit *edit = fieldNamed(w, field);
        const QString before = edit->text();
        edit->setText(text);
        w.rgInterest->setItemIndex(rateStep);
        {
            MessageBoxCatcher boxes;
            recalculateFromTheEventLoop();
            QTRY_COMPARE(boxes.texts, QStringList{message});
        }
        QCOMPARE(PaymentTableCalculated, 0);
        QVERIFY(!w.btnPrint->isEnabled());
        QVERIFY(!w.mnuPopPrint->isEnabled());
        QVERIFY(w.grdPayment->Cells(4, 6).isEmpty());

        // Then a good chart, and the same failure again: the grid keeps the good chart.
        edit->setText(before);
        w.rgInterest->setItemIndex(3);
        recalculate();
        QCOMPARE(gridRows(w.grdPayment), defaultChartRows());
        edit->setText(text);
        w.rgInterest->setItemIndex(rateStep);
        MessageBoxCatcher boxes;
        recalculateFromTheEventLoop();
        QTRY_COMPARE(boxes.texts, QStringList{message});
        QCOMPARE(gridRows(w.grdPayment), defaultChartRows());
        QCOMPARE(PaymentTableCalculated, 1);
        QVERIFY(w.btnPrint->isEnabled());
        QVERIFY(w.mnuPopPrint->isEnabled());

        // The program goes on: the next good run completes.
        edit->setText(before);
        w.rgInterest->setItemIndex(3);
        recalculate();
        QCOMPARE(gridRows(w.grdPayment), defaultChartRows());
    }

    // State: a term that cannot be read. Action: the recalculation runs again and again with
    // those inputs, then with a changed step, then with the term corrected. Expected: one
    // message for the same inputs, another once an input changed, and the chart at the end.
    void aFailureIsReportedOncePerInputs()
    {
        showWindow();
        TfrmMain &w = *m_window;
        w.edtTerm->setText(QStringLiteral("3000000000"));
        MessageBoxCatcher boxes;
        for (int i = 0; i < 3; ++i) {
            recalculateFromTheEventLoop();
            bool ran = false; // queued after the run: it has returned, or shows a message
            QTimer::singleShot(0, m_window.get(), [&ran] { ran = true; });
            QTRY_VERIFY(ran);
            QTRY_COMPARE(boxes.texts.size(), 1);
            QVERIFY(!QApplication::activeModalWidget());
        }
        QCOMPARE(boxes.texts, QStringList{kOtherMessage});
        QCOMPARE(PaymentTableCalculated, 0);

        w.rgLoan->setItemIndex(4);
        recalculateFromTheEventLoop();
        QTRY_COMPARE(boxes.texts.size(), 2);

        w.edtTerm->setText(QStringLiteral("25"));
        w.rgLoan->setItemIndex(3);
        recalculate();
        QCOMPARE(gridRows(w.grdPayment), defaultChartRows());
        // A chart in between: the same failure is news again.
        w.edtTerm->setText(QStringLiteral("3000000000"));
        recalculateFromTheEventLoop();
        QTRY_COMPARE(boxes.texts.size(), 3);
    }

    void anExceptionFromAnyHandlerIsReported_data()
    {
        QTest::addColumn<bool>("math");
        QTest::newRow("math error") << true;
        QTest::newRow("other error") << false;
    }

    void anExceptionFromAnyHandlerIsReported()
    {
        QFETCH(bool, math);
        showWindow();
        TfrmMain &w = *m_window;
        MessageBoxCatcher boxes;
        // A handler of the window's own that fails: the click of the grid.
        w.grdPayment->OnClick = [math](QObject *) {
            if (math)
                throw EOverflow();
            throw std::runtime_error("anything");
        };
        clickCell(w.grdPayment, 3, 3);
        QTRY_COMPARE(boxes.texts, QStringList{math ? kMathMessage : kOtherMessage});
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Information")});
        // And the program goes on with the next event.
        QTest::mouseClick(w.btnDisclaim, Qt::LeftButton);
        QVERIFY(w.pnlDisclaim->isVisible());
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    MainWindowErrorsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_errors.moc"
