// Widget tests of TFnpNumericEdit: text from outside the field through the clipboard, the context
// menu, the edit's slots, drag and drop and input methods. The X11 selection has a program of
// its own (tst_fnpnumericedit_selection.cpp), run on a private X server.

#include "fnpnumericedit_fixture.h"

class TestFnpNumericEditPaste : public FieldWindowTest
{
    Q_OBJECT

private slots:
    void ctrlVShiftInsertAndCtrlX();
    void ctrlVCharacterCanBeClearedByOnKeyPress();
    void ctrlCCopies();
    void contextMenuPasteCutDelete();
    void slotsGoThroughTheRules();
    void dragAndDrop();
    void dropFromAnotherProgramIsACopy();
    void inputMethodCommit();
};

void TestFnpNumericEditPaste::ctrlVShiftInsertAndCtrlX()
{
    Window &w = *m_window;
    w.focusEdit();
    QString pressed;
    w.edit->OnKeyPress = [&](QObject *, QChar &key) { pressed += key; };

    load(w.edit, u("[0.00]"));
    QGuiApplication::clipboard()->setText(u("12a3.4x5"));
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(state(w.edit), u("123.45^"));
    QCOMPARE(pressed, QString(QChar(22)) + u("12a3.4x5")); // Ctrl+V, then each pasted character

    load(w.edit, u("1[23].45"));
    QGuiApplication::clipboard()->setText(u("9"));
    QTest::keyClick(w.edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(state(w.edit), u("19^.45"));

    pressed.clear();
    load(w.edit, u("1[23].45"));
    QTest::keyClick(w.edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u("23"));
    QCOMPARE(state(w.edit), u("1^.45"));
    QCOMPARE(pressed, QString(QChar(24)));

    // A cut of the separator keeps it.
    load(w.edit, u("1[2.3]4"));
    QTest::keyClick(w.edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u("2.3"));
    QCOMPARE(state(w.edit), u("1^.40"));
}

void TestFnpNumericEditPaste::ctrlVCharacterCanBeClearedByOnKeyPress()
{
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, u("[5.00]"));
    w.edit->OnKeyPress = [&](QObject *, QChar &key) {
        if (key == QChar(22))
            key = QChar();
    };
    QGuiApplication::clipboard()->setText(u("9"));
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    // The cleared character is refused and removes the selection like any refused one.
    QCOMPARE(state(w.edit), u("0^.00"));
}

void TestFnpNumericEditPaste::ctrlCCopies()
{
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, u("1[23].45"));
    QTest::keyClick(w.edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u("23"));
    QCOMPARE(state(w.edit), u("1[23].45"));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w.edit, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u("23"));
}

void TestFnpNumericEditPaste::contextMenuPasteCutDelete()
{
    Window &w = *m_window;
    w.focusEdit();

    // Chooses the item `name` of the context menu once it is open, and notes the enabled items.
    QStringList enabled;
    QTimer chooser; // destroyed with the test, so that no choice is left for a later one
    chooser.setSingleShot(true);
    auto choose = [&](const QString &name) {
        chooser.disconnect();
        chooser.callOnTimeout([&, name] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            enabled.clear();
            QAction *target = nullptr;
            for (QAction *a : menu->actions()) {
                if (!a->isSeparator() && a->isEnabled())
                    enabled << a->objectName();
                if (a->objectName() == name)
                    target = a;
            }
            QVERIFY(target);
            menu->setActiveAction(target);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        chooser.start(0);
    };
    auto openMenu = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, w.edit->rect().center(),
                                w.edit->mapToGlobal(w.edit->rect().center()));
        QApplication::sendEvent(w.edit, &event);
    };

    load(w.edit, u("1[23].45"));
    QGuiApplication::clipboard()->setText(u("7a8"));
    choose(u("edit-paste"));
    openMenu();
    QCOMPARE(state(w.edit), u("178^.45"));
    QCOMPARE(enabled, QStringList({u("edit-cut"), u("edit-copy"), u("edit-paste"), u("edit-delete"),
                                   u("select-all")}));

    load(w.edit, u("1[78].45"));
    choose(u("edit-cut"));
    openMenu();
    QCOMPARE(state(w.edit), u("1^.45"));
    QCOMPARE(QGuiApplication::clipboard()->text(), u("78"));

    load(w.edit, u("[-25.00]"));
    QGuiApplication::clipboard()->setText(u("keep"));
    choose(u("edit-delete"));
    openMenu();
    QCOMPARE(state(w.edit), u("^0.00"));
    QCOMPARE(QGuiApplication::clipboard()->text(), u("keep"));

    // The right mouse button (through the window, which makes the context-menu event) opens
    // the same menu; undo and redo are never enabled.
    load(w.edit, u("12^.00"));
    QTest::keyClick(w.edit, '3');
    choose(u("select-all"));
    QTest::mouseClick(w.window.windowHandle(), Qt::RightButton, {},
                      w.edit->mapTo(&w.window, w.edit->rect().center()));
    QVERIFY(!chooser.isActive());
    QVERIFY(!enabled.contains(u("edit-undo")));
    QVERIFY(!enabled.contains(u("edit-redo")));
    QCOMPARE(state(w.edit), u("[123.00]"));
}

void TestFnpNumericEditPaste::slotsGoThroughTheRules()
{
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, u("[0.00]"));
    QGuiApplication::clipboard()->setText(u("3x1"));
    w.edit->paste();
    QCOMPARE(state(w.edit), u("31^.00"));
    w.edit->insert(u("5.7"));
    QCOMPARE(state(w.edit), u("315.7^0"));
    w.edit->backspace();
    QCOMPARE(state(w.edit), u("315.^00"));
    w.edit->setSelection(1, 2);
    w.edit->cut();
    QCOMPARE(QGuiApplication::clipboard()->text(), u("15"));
    QCOMPARE(state(w.edit), u("3^.00"));
    w.edit->setCursorPosition(0);
    w.edit->del();
    QCOMPARE(state(w.edit), u("0^.00"));
    QVERIFY(QMetaObject::invokeMethod(w.edit, "paste")); // a string-based call finds ours
    QCOMPARE(state(w.edit), u("15^.00"));
    w.edit->undo();
    QCOMPARE(w.edit->text(), u("15.00"));

    // The public standard menu's actions are connected to the field's own requests.
    std::unique_ptr<QMenu> menu(w.edit->createStandardContextMenu());
    QAction *paste = menu->findChild<QAction *>(u("edit-paste"));
    QVERIFY(paste);
    w.edit->selectAll();
    QGuiApplication::clipboard()->setText(u("-4x"));
    paste->trigger();
    QCOMPARE(state(w.edit), u("-4^.00"));
    QAction *undoAction = menu->findChild<QAction *>(u("edit-undo"));
    QVERIFY(undoAction);
    QVERIFY(!undoAction->isEnabled());

    // An error in a slot run by a signal goes to the application's reporting.
    w.edit->OnChange = [](QObject *) { throw std::runtime_error("slot"); };
    paste->trigger();
    QCOMPARE(reportedMessages(), QStringList({u("slot")}));
}

void TestFnpNumericEditPaste::dragAndDrop()
{
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, u("1^.00"));
    QString pressed;
    w.edit->OnKeyPress = [&](QObject *, QChar &key) { pressed += key; };
    w.edit->setCursorPosition(1);
    const QPoint at = w.edit->inputMethodQuery(Qt::ImCursorRectangle)
                          .toRect()
                          .center(); // right before the separator
    w.edit->setCursorPosition(0);

    QMimeData mime;
    mime.setText(u("2a3.45x9"));
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.edit, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.edit, &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.edit, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(pressed, u("2a3.45x9"));
    QCOMPARE(state(w.edit), u("123.45^")); // the 9 is refused after the last fraction digit

    // A read-only field takes no drop.
    w.edit->setReadOnly(true);
    QDropEvent refused(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.edit, &refused);
    QVERIFY(!refused.isAccepted());
    QCOMPARE(w.edit->text(), u("123.45"));
}

// State: a field with "1.00". Action: another program drops a text as a move. Expected: the drop is
// taken as a copy, whether the field took some characters or refused them all, so a source that
// honours moves keeps its text.
void TestFnpNumericEditPaste::dropFromAnotherProgramIsACopy()
{
    Window &w = *m_window;
    w.focusEdit();
    const QPoint at = w.edit->rect().center();
    for (const QString &text : {u("xyz"), u("5")}) {
        load(w.edit, u("1^.00"));
        QMimeData mime;
        mime.setText(text);
        // Shift is how a user asks for a move.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                              Qt::ShiftModifier);
        QApplication::sendEvent(w.edit, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                        Qt::ShiftModifier);
        QCOMPARE(drop.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(w.edit, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
    }
    QVERIFY(w.edit->text() != u("1.00")); // the "5" went in
}

void TestFnpNumericEditPaste::inputMethodCommit()
{
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, u("[0.00]"));
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(u("4a2"));
    QApplication::sendEvent(w.edit, &commit);
    QCOMPARE(state(w.edit), u("42^.00"));

    // A composition that starts over a selection removes it through the rules.
    w.edit->selectAll();
    QInputMethodEvent preedit(u("7"), {});
    QApplication::sendEvent(w.edit, &preedit);
    QCOMPARE(state(w.edit), u("0^.00"));
    QInputMethodEvent done(QString(), {});
    done.setCommitString(u("7"));
    QApplication::sendEvent(w.edit, &done);
    QCOMPARE(state(w.edit), u("7^.00"));
}

int main(int argc, char **argv)
{
    TestFnpNumericEditPaste test;
    return runFieldTest(test, argc, argv);
}

#include "tst_fnpnumericedit_paste.moc"
