// Widget tests of TFnpNumericEdit: errors in its handlers go to the application's error
// reporting, or without one out of the event function.

#include "fnpnumericedit_fixture.h"

class TestFnpNumericEditErrors : public FieldWindowTest
{
    Q_OBJECT

private slots:
    void handlerErrorsGoToTheApplication_data();
    void handlerErrorsGoToTheApplication();
    void methodCallsLetTheErrorPass();
    void withoutTApplicationErrorsLeaveTheEventFunction();
};

// Each row: the field's text and caret, the one handler that fails (throwing its own name), what
// the user or the program does, and then the field's text and caret, its value, how often
// OnChange ran and which field holds the focus.
void TestFnpNumericEditErrors::handlerErrorsGoToTheApplication_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<std::function<void(Window &)>>("action");
    QTest::addColumn<QString>("after");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("changes");
    QTest::addColumn<QString>("focus");

    // The paste stops at the refused key; what it had done before stays, shown and announced.
    QTest::newRow("OnKeyPress in a paste")
        << u("[0.00]") << u("OnKeyPress")
        << std::function<void(Window &)>([](Window &w) { pressAll(w.edit, u("PASTE=1234")); })
        << u("12^.00") << 12.0 << 1 << u("edit");
    // Delete is handled before OnKeyDown runs.
    QTest::newRow("OnKeyDown after Delete")
        << u("12^.00") << u("OnKeyDown")
        << std::function<void(Window &)>([](Window &w) { pressAll(w.edit, u("DEL")); })
        << u("12.^00") << 12.0 << 0 << u("edit");
    // The focus change goes ahead.
    QTest::newRow("OnExit") << u("12^.00") << u("OnExit")
                            << std::function<void(Window &)>(
                                   [](Window &w) { w.other->setFocus(Qt::TabFocusReason); })
                            << u("12^.00") << 12.0 << 0 << u("other");
    // A direct write of the text raises OnChange from inside the base edit's setText.
    QTest::newRow("OnChange in setText")
        << u("12^.00") << u("OnChange")
        << std::function<void(Window &)>([](Window &w) { w.edit->setText(u("5.00")); })
        << u("5.00^") << 5.0 << 1 << u("edit");
}

void TestFnpNumericEditErrors::handlerErrorsGoToTheApplication()
{
    QFETCH(QString, start);
    QFETCH(QString, failing);
    QFETCH(std::function<void(Window &)>, action);
    QFETCH(QString, after);
    QFETCH(double, value);
    QFETCH(int, changes);
    QFETCH(QString, focus);
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, start);

    const auto fail = [&failing] { throw std::runtime_error(failing.toStdString()); };
    int changeCount = 0;
    w.edit->OnChange = [&](QObject *) {
        ++changeCount;
        if (failing == u("OnChange"))
            fail();
    };
    if (failing == u("OnKeyPress")) {
        w.edit->OnKeyPress = [&](QObject *, QChar &key) {
            if (key == QLatin1Char('3'))
                fail();
        };
    } else if (failing == u("OnKeyDown")) {
        w.edit->OnKeyDown = [&](QObject *, int &, Qt::KeyboardModifiers) { fail(); };
    } else if (failing == u("OnExit")) {
        w.edit->OnExit = [&](QObject *) { fail(); };
    }

    action(w);
    QCOMPARE(reportedMessages(), QStringList{failing});
    QCOMPARE(reported.value(0).sender, static_cast<QObject *>(w.edit));
    QCOMPARE(state(w.edit), after);
    QCOMPARE(w.edit->Value(), value);
    QCOMPARE(changeCount, changes);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

// A call of the field's own method lets the error pass to its caller.
void TestFnpNumericEditErrors::methodCallsLetTheErrorPass()
{
    Window &w = *m_window;
    w.edit->OnChange = [](QObject *) { throw std::runtime_error("change"); };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, w.edit->setValue(6.0));
    QCOMPARE(w.edit->text(), u("6.00"));
    QVERIFY(reported.isEmpty());
}

namespace {

// Sends `event` to the widget's event function itself and returns the message of what it threw.
QString thrownBy(QWidget *widget, QEvent *event)
{
    try {
        static_cast<QObject *>(widget)->event(event);
    } catch (const std::exception &e) {
        return u(e.what());
    }
    return QString();
}

} // namespace

void TestFnpNumericEditErrors::withoutTApplicationErrorsLeaveTheEventFunction()
{
    Window &w = *m_window;
    w.focusEdit();
    WithoutApplication none;
    load(w.edit, u("[0.00]"));
    w.edit->OnKeyPress = [&](QObject *, QChar &key) {
        if (key == QLatin1Char('3'))
            throw std::runtime_error("no threes");
    };
    QGuiApplication::clipboard()->setText(u("1234"));
    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(thrownBy(w.edit, &ctrlV), u("no threes"));
    QCOMPARE(state(w.edit), u("12^.00"));

    w.edit->OnKeyPress = nullptr;
    w.edit->OnEnter = [&](QObject *) { throw std::runtime_error("enter"); };
    w.edit->setCursorPosition(0);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QVERIFY(thrownBy(w.edit, &out).isEmpty());
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCOMPARE(thrownBy(w.edit, &in), u("enter"));
    QCOMPARE(state(w.edit), u("[12.00]")); // selected before OnEnter
    QVERIFY(reported.isEmpty());
}

int main(int argc, char **argv)
{
    TestFnpNumericEditErrors test;
    return runFieldTest(test, argc, argv);
}

#include "tst_fnpnumericedit_errors.moc"
