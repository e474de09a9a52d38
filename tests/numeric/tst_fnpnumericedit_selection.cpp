// Widget test of TFnpNumericEdit on a real X server: a middle click pastes the X11 selection
// through the rules. Run on the xcb platform of a private Xvfb (numeric-widget-selection-test);
// elsewhere there is no selection, and the test fails rather than pass without checking.

#include "fnpnumericedit_fixture.h"

class TestFnpNumericEditSelection : public FieldWindowTest
{
    Q_OBJECT

private slots:
    void middleClickPastesTheSelection();
};

void TestFnpNumericEditSelection::middleClickPastesTheSelection()
{
    QVERIFY2(QGuiApplication::clipboard()->supportsSelection(),
             qPrintable(QGuiApplication::platformName() +
                        u(" has no X11 selection: run this test on the xcb platform")));
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, u("1^.00"));
    w.edit->setCursorPosition(1);
    const QPoint at = w.edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    w.edit->setCursorPosition(0);
    QString pressed;
    w.edit->OnKeyPress = [&](QObject *, QChar &key) { pressed += key; };
    QGuiApplication::clipboard()->setText(u("2b3"), QClipboard::Selection);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), u("2b3"));
    QTest::mouseClick(w.edit, Qt::MiddleButton, {}, at);
    QCOMPARE(pressed, u("2b3"));
    QCOMPARE(state(w.edit), u("123^.00"));
}

int main(int argc, char **argv)
{
    TestFnpNumericEditSelection test;
    return runFieldTest(test, argc, argv);
}

#include "tst_fnpnumericedit_selection.moc"
