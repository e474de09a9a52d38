// Widget tests of TFnpNumericEdit: errors in its handlers go to the application's error
// reporting, or without one out of the event function.

#include "fnpnumericedit_fixture.h"

class TestFnpNumericEditErrors : public FieldWindowTest
{
    Q_OBJECT

private slots:
    void handlerErrorsGoToTheApplication();
    void withoutTApplicationErrorsLeaveTheEventFunction();
};

void TestFnpNumericEditErrors::handlerErrorsGoToTheApplication()
{
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, u("[0.00]"));
    int changes = 0;
    w.edit->OnChange = [&](QObject *) { ++changes; };
    w.edit->OnKeyPress = [&](QObject *, QChar &key) {
        if (key == QLatin1Char('3'))
            throw std::runtime_error("no threes");
    };
    QGuiApplication::clipboard()->setText(u("1234"));
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(reportedMessages(), QStringList({u("no threes")}));
    QCOMPARE(reported.value(0).sender, static_cast<QObject *>(w.edit));
    // The paste stopped at the error; what it had done before stays, shown and announced.
    QCOMPARE(state(w.edit), u("12^.00"));
    QCOMPARE(changes, 1);
    QCOMPARE(w.edit->Value(), 12.0);

    reported.clear();
    w.edit->OnKeyPress = nullptr;
    w.edit->OnKeyDown = [&](QObject *, int &, Qt::KeyboardModifiers) {
        throw std::runtime_error("key down");
    };
    QTest::keyClick(w.edit, Qt::Key_Delete);
    QCOMPARE(reportedMessages(), QStringList({u("key down")}));
    QCOMPARE(state(w.edit), u("12.^00")); // Delete was handled before OnKeyDown
    w.edit->OnKeyDown = nullptr;

    // OnExit fails: reported, and the focus change goes ahead.
    reported.clear();
    w.edit->OnExit = [&](QObject *) { throw std::runtime_error("exit"); };
    w.other->setFocus(Qt::TabFocusReason);
    QVERIFY(w.other->hasFocus());
    QCOMPARE(reportedMessages(), QStringList({u("exit")}));

    // A direct write of the text raises OnChange from inside the base edit's setText.
    reported.clear();
    w.edit->OnChange = [&](QObject *) { throw std::runtime_error("change"); };
    w.edit->setText(u("5.00"));
    QCOMPARE(reportedMessages(), QStringList({u("change")}));
    QCOMPARE(w.edit->Value(), 5.0);
    // A call of the field's own method lets the error pass to its caller.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, w.edit->setValue(6.0));
    QCOMPARE(w.edit->text(), u("6.00"));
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
