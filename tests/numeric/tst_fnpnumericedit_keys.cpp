// Widget tests of TFnpNumericEdit with real key events: the edge cases, the key events' order,
// MaxLength, undo and read-only fields.

#include "fnpnumericedit_fixture.h"

class TestFnpNumericEditKeys : public FieldWindowTest
{
    Q_OBJECT

private slots:
    void edgeCaseTableWithRealKeys_data();
    void edgeCaseTableWithRealKeys();
    void keyPressComesBeforeTheFilter();
    void keyDownComesAfterDelete();
    void deleteKeyWithAnyModifier();
    void onChangeOncePerChange();
    void maxLength16();
    void undoRedoDisabled();
    void nativeEditsAreUndone();
    void readOnlyRefusesEdits();
};

// Builds one row per line of numeric-edge-cases.tsv, taking the columns in this order: decimals,
// maxLength, the state before, the keys and the state after. The running number in each row name
// keeps identical lines apart.
void TestFnpNumericEditKeys::edgeCaseTableWithRealKeys_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    int i = 0;
    for (const std::vector<std::string> &row : ReadTestTable("numeric-edge-cases.tsv")) {
        // A row with fewer than five columns stops the data function here, before the indexes
        // below read past its end.
        QVERIFY2(row.size() >= 5, row[0].c_str());
        QTest::addRow("%d: D=%s %s | %s", ++i, row[0].c_str(), row[2].c_str(), row[3].c_str())
            << std::stoi(row[0]) << std::stoi(row[1]) << QString::fromStdString(row[2])
            << QString::fromStdString(row[3]) << QString::fromStdString(row[4]);
    }
    // Without this check, an empty or unread table would give no rows, and the test would pass
    // with nothing checked.
    QVERIFY(i > 0);
}

// Each row starts from a focused field with that row's decimals and length limit. The state is
// compared once before the keys, so that a mistake in a row's written state fails apart from the
// key handling.
void TestFnpNumericEditKeys::edgeCaseTableWithRealKeys()
{
    QFETCH(int, decimals);
    QFETCH(int, maxLength);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    Window &w = *m_window;
    w.focusEdit();
    w.edit->setDecimals(decimals);
    w.edit->setMaxLength(maxLength);
    load(w.edit, before);
    QCOMPARE(state(w.edit), before);
    pressAll(w.edit, keys);
    QCOMPARE(state(w.edit), after);
    // The empty report list shows that no handler error reached the application while the keys
    // ran.
    QVERIFY(reported.isEmpty());
}

// OnKeyPress sees each character before the field's own filter and may change it: x turns into 7,
// and y into a null QChar.
void TestFnpNumericEditKeys::keyPressComesBeforeTheFilter()
{
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, u("[0.00]"));
    QStringList seen;
    w.edit->OnKeyPress = [&](QObject *sender, QChar &key) {
        QCOMPARE(sender, static_cast<QObject *>(w.edit));
        seen << QString(key) + u(" on ") + state(w.edit);
        if (key == QLatin1Char('x'))
            key = QLatin1Char('7');
        else if (key == QLatin1Char('y'))
            key = QChar();
    };
    QTest::keyClick(w.edit, 'x'); // replaced by 7
    QCOMPARE(state(w.edit), u("7^.00"));
    // Ctrl+A makes no character, so OnKeyPress is not called for it and seen gets only two
    // entries.
    QTest::keyClick(w.edit, Qt::Key_A, Qt::ControlModifier); // select all: no character
    QCOMPARE(state(w.edit), u("[7.00]"));
    QTest::keyClick(w.edit, 'y'); // cleared: the selection still goes
    // The null character is refused, but the selection [7.00] is still removed, which leaves 0
    // with the caret before the separator.
    QCOMPARE(state(w.edit), u("0^.00"));
    QCOMPARE(seen, QStringList({u("x on [0.00]"), u("y on [7.00]")}));
}

// OnKeyDown runs only after the field has handled Delete. Setting the key to 0 inside the handler
// stops the character that would follow.
void TestFnpNumericEditKeys::keyDownComesAfterDelete()
{
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, u("25.^40"));
    QList<int> keys;
    QStringList states;
    w.edit->OnKeyDown = [&](QObject *sender, int &key, Qt::KeyboardModifiers) {
        QCOMPARE(sender, static_cast<QObject *>(w.edit));
        keys << key;
        states << state(w.edit);
        if (key == Qt::Key_5)
            key = 0; // consumed: no character follows
    };
    QTest::keyClick(w.edit, Qt::Key_Delete);
    QTest::keyClick(w.edit, Qt::Key_Left);
    QTest::keyClick(w.edit, Qt::Key_5);
    // Delete reaches OnKeyDown as 0 because the field has already used it, while Left and 5 arrive
    // with their own codes.
    QCOMPARE(keys, QList<int>({0, Qt::Key_Left, Qt::Key_5}));
    QCOMPARE(states.value(0), u("25.^00")); // Delete was handled before OnKeyDown
    // From 25.^00, Left moves the caret before the separator, and the consumed 5 inserts nothing.
    QCOMPARE(state(w.edit), u("25^.00"));
}

// With every modifier, Delete must act as a plain delete: the first press removes the selected 34,
// and the second removes the 5 after the caret.
void TestFnpNumericEditKeys::deleteKeyWithAnyModifier()
{
    Window &w = *m_window;
    w.focusEdit();
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                               Qt::ControlModifier, Qt::AltModifier};
    for (Qt::KeyboardModifiers m : modifiers) {
        // The field is loaded again each round, since the round before left it at 12^6.00.
        load(w.edit, u("12[34]56.00"));
        QGuiApplication::clipboard()->setText(u("clip"));
        QTest::keyClick(w.edit, Qt::Key_Delete, m);
        QCOMPARE(state(w.edit), u("12^56.00"));
        QCOMPARE(QGuiApplication::clipboard()->text(), u("clip")); // Shift+Delete does not cut
        QTest::keyClick(w.edit, Qt::Key_Delete, m);
        QCOMPARE(state(w.edit), u("12^6.00"));
    }
}

void TestFnpNumericEditKeys::onChangeOncePerChange()
{
    Window &w = *m_window;
    w.focusEdit();
    int changes = 0;
    w.edit->OnChange = [&](QObject *sender) {
        QCOMPARE(sender, static_cast<QObject *>(w.edit));
        ++changes;
    };
    load(w.edit, u("[100000.00]")); // a direct write
    QCOMPARE(changes, 1);
    QTest::keyClick(w.edit, '5');
    QCOMPARE(changes, 2);
    // Left only moves the caret, so the count stays at 2.
    QTest::keyClick(w.edit, 'a'); // refused, no selection: no change
    QTest::keyClick(w.edit, Qt::Key_Left);
    QCOMPARE(changes, 2);
    // Typing 5 over the selected 100000.00 already gave 5.00, so this write leaves the text as it
    // is and OnChange does not run.
    w.edit->setValue(5.0); // same text
    QCOMPARE(changes, 2);
    w.edit->setValue(6.0);
    QCOMPARE(changes, 3);
    QGuiApplication::clipboard()->setText(u("123"));
    w.edit->selectAll();
    // The three pasted characters replace the whole selection and count as a single change.
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier); // one paste, one change
    QCOMPARE(changes, 4);
    QCOMPARE(w.edit->text(), u("123.00"));
}

// With 16 as the limit, typing 18 digits fits only 13 before .00, which makes 16 characters. The
// minus sign still goes in and makes 17, and after that digits are refused.
void TestFnpNumericEditKeys::maxLength16()
{
    Window &w = *m_window;
    w.focusEdit();
    w.edit->setMaxLength(16);
    QCOMPARE(w.edit->MaxLength(), 16);
    load(w.edit, u("[0.00]"));
    QTest::keyClicks(w.edit, u("123456789012345678"));
    QCOMPARE(state(w.edit), u("1234567890123^.00"));
    QTest::keyClick(w.edit, '-');
    QCOMPARE(w.edit->text(), u("-1234567890123.00")); // 17 characters
    QTest::keyClick(w.edit, '4');
    QCOMPARE(w.edit->text(), u("-1234567890123.00"));

    // A paste over the whole text is cut to the same limit: the integer part keeps 13 digits and
    // the fraction .55 stays.
    w.edit->selectAll();
    QGuiApplication::clipboard()->setText(u("98765432109876543210.55"));
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(state(w.edit), u("9876543210987.55^"));

    // A write of Value is not limited.
    w.edit->setValue(123456789012345.0);
    QCOMPARE(w.edit->text(), u("123456789012345.00"));
}

// Typed edits leave no undo history. The undo and redo shortcuts and Alt+Backspace then leave the
// text at 1.00.
void TestFnpNumericEditKeys::undoRedoDisabled()
{
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, u("[0.00]"));
    QTest::keyClicks(w.edit, u("12"));
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    QCOMPARE(w.edit->text(), u("1.00"));
    QVERIFY(!w.edit->isUndoAvailable());
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.edit, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(w.edit->text(), u("1.00"));
    QVERIFY(!w.edit->isUndoAvailable());
    QVERIFY(!w.edit->isRedoAvailable());
}

// Calls written with QLineEdit:: reach the base implementation. The field takes their change back
// without running OnChange and without adding an undo step.
void TestFnpNumericEditKeys::nativeEditsAreUndone()
{
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, u("12^.00"));
    int changes = 0;
    w.edit->OnChange = [&](QObject *) { ++changes; };
    // The base class's own editing, reached through a QLineEdit pointer, bypasses the field's
    // slots; its change is undone at once.
    QLineEdit *base = w.edit;
    base->QLineEdit::insert(u("x"));
    QCOMPARE(w.edit->text(), u("12.00"));
    base->QLineEdit::backspace();
    base->QLineEdit::del();
    QCOMPARE(w.edit->text(), u("12.00"));
    QCOMPARE(changes, 0);
    QVERIFY(!w.edit->isUndoAvailable());
    // Ctrl+Backspace (delete the word before) and Ctrl+K (delete to the end) do not reach the
    // base edit.
    load(w.edit, u("12^.00"));
    QTest::keyClick(w.edit, Qt::Key_Backspace, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(w.edit->text(), u("12.00"));
    // Return also leaves the text unchanged.
    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(w.edit->text(), u("12.00"));
}

// In a read-only field no typing, paste, cut or Shift+Delete changes the text, but copy still
// works. Delete is not counted in presses, with or without Shift.
void TestFnpNumericEditKeys::readOnlyRefusesEdits()
{
    Window &w = *m_window;
    w.focusEdit();
    load(w.edit, u("1[23].45"));
    w.edit->setReadOnly(true);
    QVERIFY(w.edit->ReadOnly());
    QVERIFY(w.edit->isReadOnly());
    int presses = 0;
    w.edit->OnKeyPress = [&](QObject *, QChar &) { ++presses; };
    QGuiApplication::clipboard()->setText(u("9"));
    QTest::keyClick(w.edit, '7');
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    QTest::keyClick(w.edit, Qt::Key_Delete);
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(w.edit->text(), u("123.45"));
    QCOMPARE(presses, 4); // 7, Backspace, Ctrl+V and Ctrl+X still reach OnKeyPress
    QTest::keyClick(w.edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u("23"));
}

// Runs only this class's slots through runFieldTest and returns its result as the exit code.
int main(int argc, char **argv)
{
    TestFnpNumericEditKeys test;
    return runFieldTest(test, argc, argv);
}

#include "tst_fnpnumericedit_keys.moc"
