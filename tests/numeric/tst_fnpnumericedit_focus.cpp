// Widget tests of TFnpNumericEdit: entering and leaving the field, selecting all on entry, and
// the range check on leaving.

#include "fnpnumericedit_fixture.h"

class TestFnpNumericEditFocus : public FieldWindowTest
{
    Q_OBJECT

private slots:
    void focusInSelectsAllBeforeOnEnter();
    void focusFromMouseClickDoesNotSelectAll();
    void autoSelectOff();
    void windowDeactivationIsNoExit();
    void rangeCheckOnExit();
    void conversionErrorStopsBeforeOnExit();
};

void TestFnpNumericEditFocus::focusInSelectsAllBeforeOnEnter()
{
    Window &w = *m_window;
    w.edit->setValue(250.0);
    QStringList log;
    w.edit->OnEnter = [&](QObject *) { log << u("enter ") + state(w.edit); };
    w.other->OnExit = [&](QObject *) { log << u("exit other"); };
    QTest::keyClick(w.other, Qt::Key_Backtab, Qt::ShiftModifier); // from other back to edit
    if (!w.edit->hasFocus()) {
        w.other->setFocus();
        QTest::keyClick(&w.window, Qt::Key_Tab);
    }
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(log, QStringList({u("exit other"), u("enter [250.00]")}));

    // Focus by program selects all too.
    w.other->setFocus(Qt::OtherFocusReason);
    w.edit->setCursorPosition(0);
    w.edit->setFocus(Qt::OtherFocusReason);
    QCOMPARE(state(w.edit), u("[250.00]"));
}

void TestFnpNumericEditFocus::focusFromMouseClickDoesNotSelectAll()
{
    Window &w = *m_window;
    w.edit->setValue(250.0);
    QString atEnter;
    w.edit->OnEnter = [&](QObject *) { atEnter = state(w.edit); };
    QVERIFY(w.other->hasFocus());
    QTest::mouseClick(w.edit, Qt::LeftButton, {}, w.edit->rect().center());
    QVERIFY(w.edit->hasFocus());
    QVERIFY(!atEnter.isEmpty());
    QVERIFY2(!atEnter.startsWith(QLatin1Char('[')), qPrintable(atEnter));
    QVERIFY(!w.edit->hasSelectedText());
}

void TestFnpNumericEditFocus::autoSelectOff()
{
    Window &w = *m_window;
    w.edit->setAutoSelect(false);
    w.edit->setValue(250.0);
    w.edit->setCursorPosition(1);
    QTest::keyClick(w.other, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(state(w.edit), u("2^50.00")); // neither this field nor the base edit selected
}

void TestFnpNumericEditFocus::windowDeactivationIsNoExit()
{
    Window &w = *m_window;
    w.focusEdit();
    int enters = 0, exits = 0;
    w.edit->OnEnter = [&](QObject *) { ++enters; };
    w.edit->OnExit = [&](QObject *) { ++exits; };
    QWidget second;
    second.show();
    second.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QCOMPARE(exits, 0);
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(enters, 0);
    w.other->setFocus(Qt::OtherFocusReason);
    QCOMPARE(exits, 1);

    // The main window's activation handler moves the focus with ActiveWindowFocusReason inside
    // the active window: that enters and leaves fields like any other focus change.
    w.edit->setCursorPosition(0);
    w.edit->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(enters, 1);
    QCOMPARE(state(w.edit), u("[0.00]"));
    w.other->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(exits, 2);

    // A popup takes the focus for a while: no exit, and no enter when it closes.
    w.focusEdit();
    QCOMPARE(enters, 2);
    QMenu popup;
    popup.addAction(u("item"));
    QTimer::singleShot(0, &popup, [&] { popup.close(); });
    popup.exec(w.edit->mapToGlobal(QPoint(0, 0)));
    if (!w.window.isActiveWindow()) {
        // The offscreen platform leaves the closed popup's window active; xcb reactivates ours.
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
    }
    QTRY_VERIFY(w.edit->hasFocus());
    QCOMPARE(exits, 2);
    QCOMPARE(enters, 2);

    // After the focus was taken away from everything, coming back is a new enter.
    w.edit->clearFocus();
    w.focusEdit();
    QCOMPARE(enters, 3);
}

void TestFnpNumericEditFocus::rangeCheckOnExit()
{
    Window &w = *m_window;
    w.edit->setDecimals(0);
    QStringList log;
    w.edit->OnInvalidEntry = [&](QObject *sender) {
        QCOMPARE(sender, static_cast<QObject *>(w.edit));
        log << u("invalid");
    };
    w.edit->OnExit = [&](QObject *) { log << u("exit"); };
    auto leave = [&](double value) {
        log.clear();
        w.focusEdit();
        w.edit->setValue(value);
        w.other->setFocus(Qt::TabFocusReason);
        return log;
    };
    // Both bounds 0: never out of range.
    QCOMPARE(leave(-5), QStringList({u("exit")}));
    w.edit->setMinValue(1);
    w.edit->setMaxValue(999);
    QCOMPARE(leave(0), QStringList({u("invalid"), u("exit")}));
    QCOMPARE(leave(1), QStringList({u("exit")}));
    QCOMPARE(leave(999), QStringList({u("exit")}));
    QCOMPARE(leave(1000), QStringList({u("invalid"), u("exit")}));
    QCOMPARE(w.edit->text(), u("1000")); // no reformatting on exit
    w.edit->setMinValue(10);
    w.edit->setMaxValue(5);
    QCOMPARE(leave(7), QStringList({u("invalid"), u("exit")}));
    QCOMPARE(leave(10), QStringList({u("invalid"), u("exit")}));
}

void TestFnpNumericEditFocus::conversionErrorStopsBeforeOnExit()
{
    Window &w = *m_window;
    w.focusEdit();
    w.edit->setMinValue(1);
    w.edit->setMaxValue(999);
    int exits = 0, invalid = 0;
    w.edit->OnExit = [&](QObject *) { ++exits; };
    w.edit->OnInvalidEntry = [&](QObject *) { ++invalid; };
    w.edit->setText(u("12x"));
    QTest::keyClick(w.edit, Qt::Key_Tab); // real focus change through the application
    QVERIFY(w.other->hasFocus());
    QCOMPARE(reportedMessages(), QStringList({u("'12x' is not a valid floating point value")}));
    QCOMPARE(reported.value(0).sender, static_cast<QObject *>(w.edit));
    QCOMPARE(exits, 0);
    QCOMPARE(invalid, 0);
}

int main(int argc, char **argv)
{
    TestFnpNumericEditFocus test;
    return runFieldTest(test, argc, argv);
}

#include "tst_fnpnumericedit_focus.moc"
