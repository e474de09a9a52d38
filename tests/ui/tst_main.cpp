// The main window in-process: start-up state, recalculation from each of its events, the term
// fallback, error reporting and the disclaimer panel.

#include "FnpNumericEdit.h"
#include "Main.h"
#include "application.h"
#include "explorerbutton.h"
#include "form.h"
#include "label.h"
#include "matherrors.h"
#include "messageboxcatcher.h"
#include "panel.h"
#include "radiogroup.h"
#include "regional.h"
#include "stringaligngrid.h"
#include "testtable.h"
#include "urllabel.h"
#include "watchdog.h"

#include <QAction>
#include <QApplicationStateChangeEvent>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <clocale>
#include <memory>

namespace {

// The background of the marked row and column, the entered values' row and column of the chart.
const QColor kYellow(255, 255, 0);

// The message for a calculation that fails with a math error such as EOverflow; kOtherMessage is
// the one expected for any other exception.
const QString kMathMessage = QStringLiteral(
    "The results of this calculation cannot\nbe determined using the values you have "
    "entered.\n\nPlease try again with smaller numbers.");
const QString kOtherMessage =
    QStringLiteral("An unidentified error has occurred.\n\nPlease contact Quindle Software.");

// Reads the whole 12 x 8 grid row by row, each row's cells joined with |, so it compares directly
// with defaultChartRows(). Cells() takes the column first.
QStringList gridRows(const TStringAlignGrid *grid)
{
    QStringList rows;
    for (int row = 0; row < 12; ++row) {
        QStringList cells;
        for (int col = 0; col < 8; ++col)
            cells << grid->Cells(col, row);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The default chart (loan 100000, 25 years, rate 8.75, steps 1000 and .25), cell for cell.
QStringList defaultChartRows()
{
    // The table keeps leading blanks, so the padding the grid puts before its texts must match
    // too.
    QStringList rows;
    for (const std::vector<std::string> &row : ReadTestTable("default-chart.tsv")) {
        QStringList cells;
        for (const std::string &cell : row)
            cells << QString::fromStdString(cell);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Any name other than edtLoan or edtTerm gives edtInterest.
TFnpNumericEdit *fieldNamed(const TfrmMain &w, const QString &name)
{
    if (name == QLatin1String("edtLoan"))
        return w.edtLoan;
    return name == QLatin1String("edtTerm") ? w.edtTerm : w.edtInterest;
}

void clickCell(TStringAlignGrid *grid, int col, int row)
{
    // The model index takes the row first, while Cells() takes the column first; the click lands
    // in the middle of the cell, in viewport coordinates.
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// What the platform sends when the program as a whole gains or loses the focus.
void setApplicationState(Qt::ApplicationState state)
{
    QApplicationStateChangeEvent event(state);
    // The event is sent synchronously to the program's Application object, so its handler has run
    // when this returns.
    QApplication::sendEvent(Application, &event);
}

void clickRadio(TRadioGroup *group, int index)
{
    QRadioButton *button = group->button(index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace

// Each test function gets a TfrmMain made in initTest and destroyed in cleanupTest, which
// WatchedTest::cleanup runs before it stops its watchdog, so no window outlives its test.
class MainWindowTest : public WatchedTest
{
    Q_OBJECT

private:
    std::unique_ptr<TfrmMain> m_window;

    // Waits for activation so that focus changes and key clicks reach the window.
    void showWindow()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Called directly, a message box it shows runs its own loop inside this call and is closed
    // there by a MessageBoxCatcher, so the box's text can be compared right after, with no wait.
    void recalculate() { m_window->CalculatePaymentTable(m_window.get()); }

    // As an event of the window would run it: an exception goes to the application's handler.
    void recalculateFromTheEventLoop()
    {
        TfrmMain *w = m_window.get();
        // The window is the context object, so the queued call is dropped if the window is
        // destroyed first; callers wait with QTRY for the outcome.
        QTimer::singleShot(0, w, [w] { w->CalculatePaymentTable(w); });
    }

protected:
    void initTest() override { m_window = std::make_unique<TfrmMain>(); }

    void cleanupTest() override { m_window.reset(); }

private slots:
    void startupState()
    {
        showWindow();
        TfrmMain &w = *m_window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Ratewright Calculator 32, " RATEWRIGHT_VERSION));
        // The fields show their start-up values formatted: the loan with two decimals, the rate
        // with three.
        QCOMPARE(w.edtLoan->text(), QStringLiteral("100000.00"));
        QCOMPARE(w.edtTerm->text(), QStringLiteral("25"));
        QCOMPARE(w.edtInterest->text(), QStringLiteral("8.750"));
        QCOMPARE(w.rgLoan->ItemIndex(), 3);
        QCOMPARE(w.rgInterest->ItemIndex(), 3);

        QCOMPARE(w.grdPayment->Cells(0, 0), QStringLiteral(" Amount/Rate"));
        // The amounts run from row 1 to row 11 as the loan of 100000 plus (row - 6) times the step
        // of 1000: row 1 is 100000 - 5 x 1000 = 95000. The rates run from column 1 to column 7 as
        // 8.75 plus (col - 4) times .25: column 1 is 8.00 and column 7 is 9.50.
        QCOMPARE(w.grdPayment->Cells(0, 1), QStringLiteral(" $95,000.00"));
        QCOMPARE(w.grdPayment->Cells(0, 11), QStringLiteral(" $105,000.00"));
        QCOMPARE(w.grdPayment->Cells(1, 0), QStringLiteral("8.00%"));
        QCOMPARE(w.grdPayment->Cells(7, 0), QStringLiteral("9.50%"));
        // Before the first calculation only the headings are filled.
        for (int col = 1; col < 8; ++col)
            for (int row = 1; row < 12; ++row)
                QVERIFY(w.grdPayment->Cells(col, row).isEmpty());

        QCOMPARE(w.grdPayment->Col(), 4);
        QCOMPARE(w.grdPayment->Row(), 6);
        // Cell (4, 1) lies in the marked column and (1, 6) in the marked row; (1, 1) lies in
        // neither.
        QCOMPARE(w.grdPayment->CellBackground(4, 1), kYellow);
        QCOMPARE(w.grdPayment->CellBackground(1, 6), kYellow);
        QCOMPARE(w.grdPayment->CellBackground(1, 1), QColor(Qt::white));

        QVERIFY(!w.btnPrint->isEnabled());
        QVERIFY(!w.mnuPopPrint->isEnabled());
        // PaymentTableCalculated counts the charts computed; each test here expects it to start at
        // 0 with its fresh window.
        QCOMPARE(PaymentTableCalculated, 0);
        QVERIFY(w.pnlDisclaim->isHidden());
        // The loan field must end up with the focus once the window is shown; QTRY waits for that.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.edtLoan));

        QVERIFY(!w.mnuPopCopy->isEnabled());
        // Seven entries: two commands, a separator, two more commands, a separator and Exit; the
        // copy entry is the mnuPopCopy action itself.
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

    // Each way the window can start a recalculation: leaving a field, clicking a step group,
    // clicking the grid.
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
        // A field is left with Tab from the focused widget, as a person would leave it.
        if (event.startsWith(QLatin1String("edt"))) {
            TFnpNumericEdit *field = fieldNamed(w, event);
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else if (event == QLatin1String("rgLoan")) {
            // Clicking the step already chosen, index 3, still recalculates.
            clickRadio(w.rgLoan, 3);
        } else if (event == QLatin1String("rgInterest")) {
            clickRadio(w.rgInterest, 3);
        } else {
            clickCell(w.grdPayment, 2, 2);
        }
        // Exactly one calculation per event, and it yields the default chart whatever was clicked.
        QTRY_COMPARE(PaymentTableCalculated, 1);
        QCOMPARE(gridRows(w.grdPayment), defaultChartRows());
        QCOMPARE(w.grdPayment->Col(), 4);
        QCOMPARE(w.grdPayment->Row(), 6);
        // The grid click at (2, 2) does not move the marked row and column: column 4 and row 6
        // stay yellow, checked here at (4, 2) and (2, 6).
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
        // The field shows the typed 1000 with two decimals.
        QTest::keyClicks(w.edtLoan, QStringLiteral("1000")); // the select-all is replaced
        QCOMPARE(w.edtLoan->text(), QStringLiteral("1000.00"));
        QTest::keyClick(w.edtLoan, Qt::Key_Tab);
        QTRY_COMPARE(PaymentTableCalculated, 1);
        // With a loan of 1000 and the step of 1000, row 1 is 1000 - 5 x 1000 = -4000, shown in
        // parentheses, and row 5 is 1000 - 1000 = 0. Even a negative amount gets a payment, also
        // in parentheses.
        QCOMPARE(w.grdPayment->Cells(0, 1), QStringLiteral(" ($4,000.00)"));
        QCOMPARE(w.grdPayment->Cells(4, 1), QStringLiteral(" ($32.46)"));
        QCOMPARE(w.grdPayment->Cells(3, 5), QStringLiteral(" $0.00"));
        // After Tab the focus moves on to the term field.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.edtTerm));
    }

    // Terms not above zero fall back to 25 rather than fail.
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
        // The box is shown and closed inside this call, so its text is checked right after, with
        // no wait.
        recalculate();
        QCOMPARE(boxes.texts,
                 QStringList{QStringLiteral("The number of years must be greater than 0.")});
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Information")});
        QCOMPARE(boxes.icons.value(0), QMessageBox::Information);
        // The term is reset to 25 and the chart computed with it, which is the default chart,
        // counted once.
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
        // The recalculation runs while the focus leaves the field, so the test waits for its box.
        QTRY_COMPARE(boxes.texts.size(), 1);
        // Expected: once the box is closed the window has the focus back, in the loan field.
        // (The offscreen platform does not hand activation back by itself; a window manager does.)
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.edtLoan));
        // Taking the focus back does not leave the term field again with its old 0: the term reads
        // 25 and no second box has appeared.
        QCOMPARE(w.edtTerm->text(), QStringLiteral("25"));
        QCOMPARE(boxes.texts.size(), 1);
    }

    // Each row puts a bad text in one field; rateStep is the rate step index, 3 at start-up and 8
    // for a step of 1.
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
        // 3000000000 is above the 32-bit signed maximum of 2147483647; 178956971 is below it, and
        // the row's name says that the count derived from it is not.
        QTest::newRow("term beyond 32 bits") << "edtTerm"
                                             << "3000000000" << 3 << kOtherMessage;
        QTest::newRow("term count beyond 32 bits") << "edtTerm"
                                                   << "178956971" << 3 << kOtherMessage;
        // With a rate of -199 and a step of 1, the rate columns run from -199 - 3 = -202 to -199 +
        // 3 = -196, so the first columns fall below -200 and the math message is expected.
        QTest::newRow("rate below -200") << "edtInterest"
                                         << "-199.000" << 8 << kMathMessage;
        // An amount of 1e39 must bring the math message rather than the other one.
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
        // Setting the text alone does not recalculate; only the calls below do.
        edit->setText(text);
        // The step is set on each run, so the rate row's step index 8 applies, while the other
        // rows keep index 3.
        w.rgInterest->setItemIndex(rateStep);
        {
            // The catcher is scoped so that it is gone, timer and lists included, before the
            // second catcher below starts counting.
            MessageBoxCatcher boxes;
            // Run from the event loop so that the exception reaches the application's handler and
            // its box; QTRY waits for it.
            recalculateFromTheEventLoop();
            QTRY_COMPARE(boxes.texts, QStringList{message});
        }
        // A failed run counts no chart and enables nothing, and the centre cell stays empty.
        QCOMPARE(PaymentTableCalculated, 0);
        QVERIFY(!w.btnPrint->isEnabled());
        QVERIFY(!w.mnuPopPrint->isEnabled());
        QVERIFY(w.grdPayment->Cells(4, 6).isEmpty());

        // Then a good chart, and the same failure again: the grid keeps the good chart.
        edit->setText(before);
        w.rgInterest->setItemIndex(3);
        // With the text and step restored, the chart is the default one, counted once.
        recalculate();
        QCOMPARE(gridRows(w.grdPayment), defaultChartRows());
        edit->setText(text);
        w.rgInterest->setItemIndex(rateStep);
        MessageBoxCatcher boxes;
        recalculateFromTheEventLoop();
        QTRY_COMPARE(boxes.texts, QStringList{message});
        // The failing run leaves every cell of the good chart in place, and the count and the
        // enabled commands stay as they were.
        QCOMPARE(gridRows(w.grdPayment), defaultChartRows());
        QCOMPARE(PaymentTableCalculated, 1);
        QVERIFY(w.btnPrint->isEnabled());
        QVERIFY(w.mnuPopPrint->isEnabled());

        // The program goes on: the next good run completes.
        edit->setText(before);
        w.rgInterest->setItemIndex(3);
        // A good run after the failure completes with no message and gives the default chart
        // again.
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
        // A term that makes every run fail with the other-error message.
        w.edtTerm->setText(QStringLiteral("3000000000"));
        MessageBoxCatcher boxes;
        for (int i = 0; i < 3; ++i) {
            recalculateFromTheEventLoop();
            bool ran = false; // queued after the run: it has returned, or shows a message
            QTimer::singleShot(0, m_window.get(), [&ran] { ran = true; });
            QTRY_VERIFY(ran);
            // Each of the three runs leaves the count of boxes at one: the message for these
            // inputs was shown on the first run only.
            QTRY_COMPARE(boxes.texts.size(), 1);
            // No box may still be open and waiting either.
            QVERIFY(!QApplication::activeModalWidget());
        }
        QCOMPARE(boxes.texts, QStringList{kOtherMessage});
        QCOMPARE(PaymentTableCalculated, 0);

        // Changing only the loan step from index 3 to 4 makes the inputs new, so the same failure
        // is reported again.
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
        // A third message: the good chart in between makes the failure count as new.
        QTRY_COMPARE(boxes.texts.size(), 3);
    }

    // State: the window given the French Canadian layout (amount, space, symbol; "," decimals;
    // a narrow no-break space between thousands). Action: a recalculation. Expected: every cell
    // of the default chart in that layout, the rate headings with "," as well.
    void chartFollowsTheWindowsRegionalSettings()
    {
        RegionalSettings frCA;
        frCA.currencySymbol = "$";
        frCA.positiveCurrencyPattern = 3;
        frCA.negativeCurrencyPattern = 15;
        frCA.thousandsSeparator = "\u202f";
        frCA.decimalSeparator = ",";
        // The settings are given before the window is shown or calculated, so the first chart
        // already uses them.
        m_window->setRegionalSettings(frCA);
        showWindow();
        recalculate();
        TfrmMain &w = *m_window;
        // Cell (1, 1) is the payment for 95,000 at 8.00%; the column 2 heading is 8.25% with a
        // decimal comma and keeps its two leading blanks.
        QCOMPARE(w.grdPayment->Cells(1, 1), QStringLiteral(" 725,05 $"));
        QCOMPARE(w.grdPayment->Cells(0, 1), QStringLiteral(" 95\u202f000,00 $"));
        QCOMPARE(w.grdPayment->Cells(2, 0), QStringLiteral("  8,25%"));
        // The same chart in the default layout, character for character but for the layout.
        const QStringList expected = defaultChartRows();
        // Rows 1 to 11 only, since the heading row differs by more than the layout. In row 1,
        // column 0, " 95 000,00 $" loses " $" and the narrow space and takes a decimal point,
        // giving " 95000.00"; the default " $95,000.00" loses $ and the comma and gives the same
        // text.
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
        // When the variable names a locale, the C library's monetary locale must be that locale,
        // or the run would not test it; when it is unset, the test runs under whatever locale the
        // program has.
        const QByteArray wanted = qgetenv("RATEWRIGHT_TEST_LOCALE");
        if (!wanted.isEmpty())
            QVERIFY2(QByteArray(std::setlocale(LC_MONETARY, nullptr)) == wanted,
                     "the locale is not installed (scripts/install-deps.sh generates it)");
        showWindow();
        TfrmMain &w = *m_window;
        recalculate();
        // The expected symbol comes from the same user regional settings the program reads, so the
        // check holds under any locale.
        const QString symbol = QString::fromStdString(UserRegionalSettings().currencySymbol);
        QVERIFY(!symbol.isEmpty());
        // A replacement character in any cell would mean that some byte in the locale's charset
        // failed to convert.
        for (int col = 0; col < 8; ++col)
            for (int row = 0; row < 12; ++row)
                QVERIFY2(!w.grdPayment->Cells(col, row).contains(QChar::ReplacementCharacter),
                         qPrintable(w.grdPayment->Cells(col, row)));
        // The payment cell (1, 1) must carry the symbol as converted.
        QVERIFY2(w.grdPayment->Cells(1, 1).contains(symbol), qPrintable(w.grdPayment->Cells(1, 1)));
        // Under that one locale the symbol is also compared character for character.
        if (wanted == "ru_RU.KOI8-R")
            QCOMPARE(symbol, QStringLiteral("\u0440\u0443\u0431"));
    }

    void disclaimer_data()
    {
        // Both with no chart yet and with one, since printing and copying follow whether a chart
        // exists.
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

        // Showing the panel disables the grid, the four buttons, the title and the link, while the
        // entry fields and step groups stay usable.
        QTest::mouseClick(w.btnDisclaim, Qt::LeftButton);
        QVERIFY(w.pnlDisclaim->isVisible());
        QVERIFY(!w.grdPayment->isEnabled());
        for (TExplorerButton *b : {w.btnExit, w.btnHelp, w.btnPrint, w.btnDisclaim})
            QVERIFY(!b->isEnabled());
        QVERIFY(!w.lblTitle->isEnabled());
        QVERIFY(!w.UrlLabel1->isEnabled());
        QVERIFY(w.edtLoan->isEnabled());
        QVERIFY(w.rgLoan->isEnabled());
        // The context menu is not touched: its print and copy entries keep the state that the
        // chart gave them.
        QCOMPARE(w.mnuPopPrint->isEnabled(), chartFirst); // the menu is left alone
        QCOMPARE(w.mnuPopCopy->isEnabled(), chartFirst);
        QVERIFY(w.mnuPopExit->isEnabled());

        // Showing it again changes nothing.
        w.btnDisclaimClick(&w);
        QVERIFY(w.pnlDisclaim->isVisible());

        // Agreeing hides the panel and enables everything again, except printing, which needs a
        // chart.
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

    void leavingAFieldUnderTheDisclaimerRecalculates()
    {
        showWindow();
        TfrmMain &w = *m_window;
        // Under the open panel, leaving a field still computes a chart and enables printing; the
        // panel stays open.
        w.btnDisclaimClick(&w);
        w.edtLoan->setFocus();
        QTRY_VERIFY(w.edtLoan->hasFocus());
        QTest::keyClick(w.edtLoan, Qt::Key_Tab);
        QTRY_COMPARE(PaymentTableCalculated, 1);
        QVERIFY(w.mnuPopPrint->isEnabled());
        QVERIFY(w.btnPrint->isEnabled());
        QVERIFY(w.pnlDisclaim->isVisible());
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

    // Choosing a step other than the one chosen gives a chart with that step.
    void choosingAnotherStepGivesANewChart_data()
    {
        // Loan step index 0 is a step of 100, so the rows run 100000 + (row - 6) x 100: row 1 is
        // 99,500 and row 11 is 100,500. Rate step index 8 is a step of 1, so the columns run 8.75
        // + (col - 4): column 1 is 5.75% and column 7 is 11.75%.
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
        // The index must differ from the start-up one, or the click would not change the step.
        QVERIFY(radio->ItemIndex() != index);
        clickRadio(radio, index);
        QCOMPARE(radio->ItemIndex(), index);
        QTRY_COMPARE(PaymentTableCalculated, 1);
        QCOMPARE(w.grdPayment->Cells(cell.x(), cell.y()), text);
        // The centre stays the entered amount and rate.
        QCOMPARE(w.grdPayment->Cells(0, 6), QStringLiteral(" $100,000.00"));
        QCOMPARE(w.grdPayment->Cells(4, 0), QStringLiteral("  8.75%"));
    }

    // When the program becomes the active application again, its active form comes to the front
    // and takes the focus, whatever window the platform activated.
    void applicationActivationBringsTheActiveFormBack()
    {
        showWindow();
        // other is a TForm, so once active it becomes the program's active form.
        TForm other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(Application->ActiveForm(), &other);

        // A window that does not count as a form of the program (as another program's would not)
        // holds the focus while the program is away.
        QWidget away(nullptr, Qt::SplashScreen);
        away.resize(100, 50);
        away.show();
        away.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&away));
        // The splash-type window took the activation, yet ActiveForm still names other.
        QCOMPARE(Application->ActiveForm(), &other);

        // The offscreen platform warns that raise() is unsupported; marking the warning as
        // expected keeps it from failing the test there.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        setApplicationState(Qt::ApplicationInactive);
        setApplicationState(Qt::ApplicationActive);
        // After going inactive and then active, the program overrides the platform's choice and
        // other is the active window again.
        QTRY_COMPARE(QApplication::activeWindow(), &other);
    }

    void applicationActivationWithoutActiveFormDoesNothing()
    {
        showWindow();
        {
            // other is destroyed at the end of the block, so no active form remains.
            TForm other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } // the last active form is gone
        QWidget away(nullptr, Qt::SplashScreen);
        away.show();
        away.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&away));
        QVERIFY(!Application->ActiveForm());

        setApplicationState(Qt::ApplicationInactive);
        setApplicationState(Qt::ApplicationActive);
        // Pending events are processed once, so that anything the activation queued has run; the
        // active window must still be away.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), &away);
    }

    // Copy Chart from the menu and from the copy keys in the grid: the grid's texts without
    // their padding as tab-separated lines, and an HTML table with the entered values' row and
    // column in yellow, in the window's regional formats.
    void copyChart_data()
    {
        // Six rows, each layout with each of the menu, Ctrl+C and Ctrl+Insert, tagged like "fr_CA,
        // Ctrl+Insert".
        QTest::addColumn<bool>("frenchCanadian");
        QTest::addColumn<QString>("how");
        for (const bool fr : {false, true})
            for (const char *how : {"menu", "Ctrl+C", "Ctrl+Insert"})
                QTest::addRow("%s, %s", fr ? "fr_CA" : "C", how) << fr << QString::fromLatin1(how);
    }

    void copyChart()
    {
        QFETCH(bool, frenchCanadian);
        QFETCH(QString, how);
        if (frenchCanadian) {
            // The same French Canadian layout as in chartFollowsTheWindowsRegionalSettings.
            RegionalSettings frCA;
            frCA.currencySymbol = "$";
            frCA.positiveCurrencyPattern = 3;
            frCA.negativeCurrencyPattern = 15;
            frCA.thousandsSeparator = "\u202f";
            frCA.decimalSeparator = ",";
            m_window->setRegionalSettings(frCA);
        }
        showWindow();
        TfrmMain &w = *m_window;
        QClipboard *clipboard = QGuiApplication::clipboard();
        // Copies in the row's way; for the keys, the grid first takes the focus, since the keys
        // act on the focused widget.
        const auto copy = [&] {
            if (how == QLatin1String("menu")) {
                w.mnuPopCopy->trigger();
                return;
            }
            w.grdPayment->setFocus(Qt::MouseFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.grdPayment));
            QTest::keyClick(w.grdPayment,
                            how == QLatin1String("Ctrl+C") ? Qt::Key_C : Qt::Key_Insert,
                            Qt::ControlModifier);
        };

        // Before the first chart the command is off. (The grid cannot take the focus before it:
        // the click or the field left on the way there computes the chart.)
        clipboard->setText(QStringLiteral("before"));
        // The action is triggered directly while no chart exists; the clipboard must keep its
        // text.
        w.mnuPopCopy->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("before"));

        recalculate();
        copy();
        const QMimeData *data = clipboard->mimeData();
        // One copy puts both a plain text and an HTML form on the clipboard.
        QVERIFY(data->hasText());
        QVERIFY(data->hasHtml());
        QString expectedText;
        // Twelve lines of eight trimmed cells joined by tabs, each line ending in a newline, the
        // last one too.
        for (int row = 0; row < 12; ++row) {
            QStringList cells;
            for (int col = 0; col < 8; ++col)
                cells << w.grdPayment->Cells(col, row).trimmed();
            expectedText += cells.join(u'\t') + u'\n';
        }
        QCOMPARE(data->text(), expectedText);
        const QStringList lines = data->text().split(u'\n');
        if (frenchCanadian) {
            QCOMPARE(lines[1].split(u'\t')[0], QStringLiteral("95\u202f000,00 $"));
            QCOMPARE(lines[1].split(u'\t')[1], QStringLiteral("725,05 $"));
        } else {
            QCOMPARE(lines[0].split(u'\t')[0], QStringLiteral("Amount/Rate"));
            QCOMPARE(lines[defaultChartRows().size() - 1].split(u'\t').size(), 8);
            QStringList first = defaultChartRows()[1].split(u'|');
            for (QString &cell : first)
                cell = cell.trimmed();
            // Row 1 of the default table, trimmed and tab-joined, must equal the second line
            // exactly.
            QCOMPARE(lines[1], first.join(u'\t'));
        }
        const QString html = data->html();
        QCOMPARE(html.count(QStringLiteral("<table")), 1);
        QCOMPARE(html.count(QStringLiteral("<tr>")), 12);
        // Yellow cells: the 7 body cells of the marked row 6 plus the 11 of the marked column 4,
        // less the cell (4, 6) they share, 7 + 11 - 1 = 17; heading cells stay grey.
        QCOMPARE(html.count(QStringLiteral("bgcolor=\"#ffff00\"")), 7 + 11 - 1);
        // The centre cell's trimmed text must appear closed by a td, since the entered values'
        // cell is a body cell.
        QVERIFY(html.contains(QStringLiteral(">%1</td>").arg(lines[6].split(u'\t')[4])));
    }

    // In an entry field the copy keys copy the field's selection.
    void ctrlCInAFieldCopiesItsText()
    {
        showWindow();
        TfrmMain &w = *m_window;
        recalculate();
        w.edtLoan->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.edtLoan));
        w.edtLoan->selectAll();
        // The clipboard is cleared first, so the text read back can only come from this copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(w.edtLoan, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), w.edtLoan->text());
        // A field copies plain text only, without the chart's HTML.
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
    }

    void exitClosesTheWindow()
    {
        showWindow();
        m_window->mnuPopExit->trigger();
        // Triggering Exit hides the window at once.
        QVERIFY(!m_window->isVisible());
    }
};

int main(int argc, char **argv)
{
    // The application object is made before the test object, whose tests build windows.
    TApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main.moc"
