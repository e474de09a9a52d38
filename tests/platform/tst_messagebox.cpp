/*
 * Tests the program's message box helpers: normalizeLineBreaks turns stored line-break pairs into
 * single newlines, and showInformation shows a modal information box over the program's window.
 * Each box test first registers a callback with whenModalShows and then calls showInformation. The
 * callback records what the box shows and closes it, by a key or by close(). The checks after
 * showInformation assume the box is closed by the time it returns. A fresh 300 x 200 window is
 * made before each test and destroyed after it.
 */
#include "messagebox.h"
#include "watchdog.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

class TestMessageBox : public WatchedTest
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

protected:
    void initTest() override
    {
        // The box appears over the program's window, as it does in the program.
        m_window = std::make_unique<QWidget>();
        m_window->setGeometry(0, 0, 300, 200);
        m_window->show();
        // Waiting until the window is active keeps a test from starting before the window can take
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Destroying the window after each test keeps one test's window from sitting under the next
    // test's box.
    void cleanupTest() override { m_window.reset(); }

private slots:
    // Each row pairs a text as stored with the text the box must show: an LF CR pair and a CR LF
    // pair each become one LF, a lone CR is dropped and a lone LF stays.
    void lineBreakPairsBecomeOneBreak_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no breaks")
            << QStringLiteral("Please try again.") << QStringLiteral("Please try again.");
        QTest::newRow("LF CR") << QStringLiteral("cannot\n\rbe determined")
                               << QStringLiteral("cannot\nbe determined");
        QTest::newRow("empty line between")
            << QStringLiteral("An unidentified error has occurred.\n\r\n\rPlease contact us.")
            << QStringLiteral("An unidentified error has occurred.\n\nPlease contact us.");
        QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo") << QStringLiteral("one\ntwo");
        // A lone CR vanishes rather than becoming a break, so "one\rtwo" runs together as
        // "onetwo".
        QTest::newRow("lone CR") << QStringLiteral("one\rtwo") << QStringLiteral("onetwo");
        QTest::newRow("lone LF") << QStringLiteral("one\ntwo") << QStringLiteral("one\ntwo");
        // The leading spaces survive, and only the trailing LF CR pair changes, to one LF.
        QTest::newRow("leading blanks kept")
            << QStringLiteral("  I Agree\n\r") << QStringLiteral("  I Agree\n");
    }

    void lineBreakPairsBecomeOneBreak()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(normalizeLineBreaks(stored), shown);
    }

    // Both Enter keys and Esc close the box through its one button.
    void informationBoxHasOneOkButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void informationBoxHasOneOkButton()
    {
        QFETCH(int, key);
        QString title, text, buttonText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool defaultIsEscape = false;
        QPoint centre, screenCentre;
        QPointer<QMessageBox> shown;
        // Everything is copied into locals while the box is up. The QPointer becomes null if the
        // box is deleted before the checks run.
        whenModalShows([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            shown = box;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = int(box->buttons().size());
            // value(0) gives null on an empty list, so a box without buttons yields an empty text.
            buttonText = box->buttons().value(0) ? box->buttons().value(0)->text() : QString();
            // The single button must be both the default and the escape button, so that Return,
            // Enter and Esc all close the box through it.
            defaultIsEscape =
                box->defaultButton() &&
                static_cast<QAbstractButton *>(box->defaultButton()) == box->escapeButton();
            centre = box->frameGeometry().center();
            screenCentre = box->screen()->geometry().center();
            // This key press is what closes the box and lets showInformation return.
            QTest::keyClick(box, Qt::Key(key));
        });
        showInformation(QStringLiteral("The results cannot\n\rbe determined."));
        // Either the box was deleted, which leaves the QPointer null, or it was hidden. Both mean
        // the key closed it.
        QVERIFY(!shown || !shown->isVisible());
        QCOMPARE(title, QStringLiteral("Information"));
        QCOMPARE(text, QStringLiteral("The results cannot\nbe determined."));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(buttons, 1);
        // Mnemonic ampersands are stripped, so "&OK" also compares equal to "OK".
        QCOMPARE(buttonText.remove(QLatin1Char('&')), QStringLiteral("OK"));
        QVERIFY(defaultIsEscape);
        // The two-pixel Manhattan tolerance allows for rounding. For example, centre (960, 541)
        // against (960, 540) gives 1.
        QVERIFY((centre - screenCentre).manhattanLength() <= 2);
    }

    void titleCanBeGiven()
    {
        QString title;
        whenModalShows([&](QWidget *modal) {
            title = modal->windowTitle();
            modal->close();
        });
        // The optional second argument replaces the default "Information" title.
        showInformation(QStringLiteral("text"), QStringLiteral("Ratewright"));
        QCOMPARE(title, QStringLiteral("Ratewright"));
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
