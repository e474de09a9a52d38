// Widget tests of TFnpNumericEdit with real key, mouse, focus, context-menu, drag-and-drop and
// input-method events, on the offscreen platform (one test needs an X11 selection and runs under
// Xvfb as well).

#include "FnpNumericEdit.h"
#include "application.h"
#include "fieldnotation.h"
#include "matherrors.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

// The program's application object, whose error reporting records instead of showing a box.
struct ReportedError
{
    // The object the application's OnException handler was given as the source of the error; tests
    // compare it with the field that raised the error.
    QObject *sender;
    QString message;
};
// Filled by the OnException handler that main installs and cleared by init before each test
// function, so each test sees only the errors that reached the application's reporting while it
// ran.
QList<ReportedError> reported;

// Collects just the messages of the recorded errors, in the order they were reported, so a test
// can compare them with a QStringList in one step.
QStringList reportedMessages()
{
    QStringList messages;
    for (const ReportedError &e : reported)
        messages << e.message;
    return messages;
}

// While it exists there is no TApplication for the widgets to report to.
class WithoutApplication
{
public:
    // Saves the global Application pointer and sets it to null; the destructor puts the saved
    // pointer back, so the change lasts exactly as long as the guard's scope.
    WithoutApplication() : saved_(Application) { Application = nullptr; }
    ~WithoutApplication() { Application = saved_; }
    // Copying is deleted so that only one object holds and restores the saved pointer.
    WithoutApplication(const WithoutApplication &) = delete;
    WithoutApplication &operator=(const WithoutApplication &) = delete;

private:
    TApplication *saved_;
};

// Turns a UTF-8 literal into a QString; used throughout for expected texts, tokens and object
// names.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The field notation functions work on UTF-16 strings, so every QString going to them passes
// through here.
std::u16string toU16(const QString &s)
{
    return s.toStdU16String();
}

// The widget's contents in the field notation.
QString state(const QLineEdit *edit)
{
    // Reads text, caret and selection back into the notation, so that a round trip through load
    // and state gives the same string, e.g. "1[23].45".
    FieldState s;
    s.text = toU16(edit->text());
    // Without a selection the caret position is written as the start, which the notation shows as
    // "^"; with one, the selection's start is used.
    s.selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    s.selLength = edit->selectionLength();
    return QString::fromStdU16String(FormatFieldState(s));
}

// Sets the text directly and places caret or selection.
void load(QLineEdit *edit, const QString &notation)
{
    FieldState s;
    std::string error;
    // On a parse failure QVERIFY2 fails the test with the parser's own message and returns from
    // load before the text is touched.
    QVERIFY2(ParseFieldState(toU16(notation), s, error), error.c_str());
    // setText is a direct write of the whole text, which onChangeOncePerChange counts as one
    // change.
    edit->setText(QString::fromStdU16String(s.text));
    // A positive length selects from selStart; otherwise selStart is the caret, e.g. "12^.00" puts
    // the caret at 2.
    if (s.selLength > 0)
        edit->setSelection(s.selStart, s.selLength);
    else
        edit->setCursorPosition(s.selStart);
}

// One key token of the replay notation, as real key events.
void press(QWidget *w, const QString &token)
{
    // Maps the replay tokens to keys: BS, DEL, CUT for Ctrl+X, and PASTE=text, which puts the text
    // on the clipboard and then presses Ctrl+V; any other token must be one character, typed as
    // itself.
    if (token == u("BS")) {
        QTest::keyClick(w, Qt::Key_Backspace);
    } else if (token == u("DEL")) {
        QTest::keyClick(w, Qt::Key_Delete);
    } else if (token == u("CUT")) {
        QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
    } else if (token.startsWith(u("PASTE="))) {
        // mid(6) skips the six characters of "PASTE=", so a bare "PASTE=" pastes an empty text, as
        // the table row that turns "[25.00]" into "0^.00" expects.
        QGuiApplication::clipboard()->setText(token.mid(6));
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    } else {
        // An unknown token longer than one character fails the test here rather than being typed
        // as its first character.
        QCOMPARE(token.size(), 1);
        QTest::keyClick(w, token.at(0).toLatin1());
    }
}

void pressAll(QWidget *w, const QString &tokens)
{
    // Tokens are separated by single spaces; SkipEmptyParts makes doubled spaces harmless and an
    // empty key string press nothing.
    for (const QString &token : tokens.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        press(w, token);
}

// A shown, active window with two fields side by side.
struct Window
{
    // The window is the Qt parent of both fields and of the layout, so they are destroyed together
    // with it.
    QWidget window;
    TFnpNumericEdit *edit = nullptr;
    TFnpNumericEdit *other = nullptr;

    Window()
    {
        auto *layout = new QHBoxLayout(&window);
        edit = new TFnpNumericEdit(&window);
        other = new TFnpNumericEdit(&window);
        edit->setObjectName(u("edit"));
        other->setObjectName(u("other"));
        edit->setMinimumWidth(200);
        layout->addWidget(edit);
        layout->addWidget(other);
        // Only shown here; activate waits for the window to become active, since key events go to
        // the focus widget of the active window.
        window.show();
    }

    // Returns false instead of failing so that the caller's QVERIFY reports it in the test; it
    // ends with the focus on other, so the edit starts unfocused and a later focus into it is a
    // real enter.
    bool activate()
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        other->setFocus(Qt::OtherFocusReason);
        return other->hasFocus();
    }

    // Focus in the edit by program; the text then is all selected (AutoSelect).
    void focusEdit()
    {
        // Per the comment above, the whole text is selected after this, which is why most tests
        // follow it with load to set the caret or selection they need.
        edit->setFocus(Qt::OtherFocusReason);
        QVERIFY(edit->hasFocus());
    }
};

} // namespace

class TestFnpNumericEdit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function; clearing the recorded errors and the clipboard
    // keeps one test's errors or copied text from reaching the next.
    void init()
    {
        reported.clear();
        QGuiApplication::clipboard()->clear();
    }

    void defaults();
    void windowFieldsShowTheirValues();
    void decimalsAndValueWrites();
    void edgeCaseTableWithRealKeys_data();
    void edgeCaseTableWithRealKeys();
    void keyPressComesBeforeTheFilter();
    void keyDownComesAfterDelete();
    void deleteKeyWithAnyModifier();
    void onChangeOncePerChange();
    void focusInSelectsAllBeforeOnEnter();
    void focusFromMouseClickDoesNotSelectAll();
    void autoSelectOff();
    void windowDeactivationIsNoExit();
    void rangeCheckOnExit();
    void conversionErrorStopsBeforeOnExit();
    void handlerErrorsGoToTheApplication();
    void withoutTApplicationErrorsLeaveTheEventFunction();
    void ctrlVShiftInsertAndCtrlX();
    void ctrlVCharacterCanBeClearedByOnKeyPress();
    void ctrlCCopies();
    void contextMenuPasteCutDelete();
    void dragAndDrop();
    void dropFromAnotherProgramIsACopy();
    void inputMethodCommit();
    void maxLength16();
    void undoRedoDisabled();
    void nativeEditsAreUndone();
    void slotsGoThroughTheRules();
    void readOnlyRefusesEdits();
    void directWriteMayLeaveANonNumber();
    void propertiesGoThroughTheField();
    void middleClickPastesTheSelection();
};

void TestFnpNumericEdit::defaults()
{
    // A field made without a window: its defaults are checked before anything is written to it.
    TFnpNumericEdit edit;
    QCOMPARE(edit.text(), u("0.00"));
    QCOMPARE(edit.Value(), 0.0);
    QCOMPARE(edit.Decimals(), 2);
    QCOMPARE(edit.Alignment(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(edit.MinValue(), 0.0);
    QCOMPARE(edit.MaxValue(), 0.0);
    QCOMPARE(edit.Version(), u("1.00.01"));
    // Version is fixed: a write through setVersion leaves "1.00.01" as it was.
    edit.setVersion(u("2.0"));
    QCOMPARE(edit.Version(), u("1.00.01"));
    QCOMPARE(edit.MaxLength(), 0);
    QVERIFY(!edit.ReadOnly());
    QVERIFY(edit.AutoSelect());
    // The default width is 73 pixels; Window widens only the first field beyond it.
    QCOMPARE(edit.width(), 73);
    QVERIFY(!edit.isUndoAvailable());
}

void TestFnpNumericEdit::windowFieldsShowTheirValues()
{
    // The main window sets Alignment, Decimals, then Value.
    TFnpNumericEdit loan, term, interest;
    // The same order as the main window: Alignment first, then Decimals, then Value, so each value
    // is formatted with its own field's decimals.
    for (TFnpNumericEdit *e : {&loan, &term, &interest})
        e->setAlignment(Qt::AlignHCenter);
    loan.setDecimals(2);
    loan.setValue(100000.0);
    term.setDecimals(0);
    term.setValue(25.0);
    interest.setDecimals(3);
    interest.setValue(8.75);
    QCOMPARE(loan.text(), u("100000.00"));
    QCOMPARE(term.text(), u("25"));
    QCOMPARE(interest.text(), u("8.750"));
    QCOMPARE(loan.Alignment(), Qt::Alignment(Qt::AlignHCenter));
    // Alignment() and the base edit's alignment() agree, so the field's property reaches the shown
    // text.
    QCOMPARE(loan.alignment(), Qt::Alignment(Qt::AlignHCenter));
    QCOMPARE(loan.Value(), 100000.0);
    QCOMPARE(term.Value(), 25.0);
    QCOMPARE(interest.Value(), 8.75);
}

void TestFnpNumericEdit::decimalsAndValueWrites()
{
    TFnpNumericEdit edit;
    // Decimals is clamped to 0..9: a write of 12 reads back 9, and one of -3 reads back 0, with
    // the text reformatted to "0".
    edit.setDecimals(12);
    QCOMPARE(edit.Decimals(), 9);
    edit.setDecimals(-3);
    QCOMPARE(edit.Decimals(), 0);
    QCOMPARE(edit.text(), u("0"));
    edit.setDecimals(3);
    edit.setValue(8.75);
    QCOMPARE(edit.text(), u("8.750"));
    // Changing Decimals reformats the shown text: 8.750 at one decimal becomes 8.8, and going back
    // to three gives 8.800, not 8.750, so the rounded text, not the earlier value, is what stays.
    edit.setDecimals(1);
    QCOMPARE(edit.text(), u("8.8"));
    edit.setDecimals(3);
    QCOMPARE(edit.text(), u("8.800"));
    edit.setDecimals(2);
    // Halves round away from zero in both cases shown: 0.125 at two decimals shows 0.13, and -2.5
    // at none shows -3.
    edit.setValue(0.125);
    QCOMPARE(edit.text(), u("0.13"));
    edit.setDecimals(0);
    edit.setValue(-2.5);
    QCOMPARE(edit.text(), u("-3"));
}

void TestFnpNumericEdit::edgeCaseTableWithRealKeys_data()
{
    // Each row gives decimals, the field before in the notation (caret "^", selection "[...]"),
    // space-separated key tokens, and the expected field after.
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    struct Row
    {
        int d;
        const char *before, *keys, *after;
    };
    // Worked rows: "123.45^" with "-" toggles the sign to "-123.45^" wherever the caret is, and "-
    // -" toggles it back; "5^.00" with BS leaves "0^.00", never an empty integer part; "[25]" with
    // "a" gives "0^", so a refused character still removes the selection.
    const Row rows[] = {
        {2, "[0.00]", "1 2 3", "123^.00"},
        {2, "123^.00", ".", "123.^00"},
        {2, "123.^00", "4 5 6", "123.45^"},
        {2, "123.45^", "-", "-123.45^"},
        {2, "123.45^", "- -", "123.45^"},
        {2, "[100000.00]", "2", "2^.00"},
        {2, "^250.00", "7", "7^50.00"},
        {2, "250^.00", "7", "2507^.00"},
        {0, "^25", "7", "7^25"},
        {2, "-^25.00", "-", "2^5.00"},
        {2, "^-25.00", "9", "-9^5.00"},
        {2, "25.^00", "BS", "25^.00"},
        {2, "25^.00", "DEL", "25.^00"},
        {2, "25.^40", "DEL", "25.^00"},
        {2, "5^.00", "BS", "0^.00"},
        {2, "-5^.00", "BS", "-^0.00"},
        {0, "-5^", "BS", "-^0"},
        {0, "1^05", "BS", "^05"},
        {0, "0^", "-", "-0^"},
        {0, "0^", "- 4", "-4^"},
        {2, "12[34]56.00", "BS", "12^56.00"},
        {2, "12[34]56.00", "DEL", "12^56.00"},
        {2, "[-25.00]", "DEL", "^0.00"},
        {0, "[25]", "a", "0^"},
        {0, "[25]", ".", "^25"},
        {3, "8.^750", "1", "8.1^50"},
        {2, "[0.00]", "PASTE=12a3.4x5", "123.45^"},
        {2, "[25.00]", "PASTE=", "0^.00"},
        {2, "1[23].45", "CUT", "1^.45"},
    };
    // Row names are numbered from 1 and carry decimals, before and keys, so a failing row can be
    // found in the table.
    int i = 0;
    for (const Row &r : rows) {
        QTest::addRow("%d: D=%d %s | %s", ++i, r.d, r.before, r.keys)
            << r.d << u(r.before) << u(r.keys) << u(r.after);
    }
}

void TestFnpNumericEdit::edgeCaseTableWithRealKeys()
{
    QFETCH(int, decimals);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    // Decimals are set before load so that the reformatting setDecimals does comes first and
    // load's text stays exactly as written.
    w.edit->setDecimals(decimals);
    load(w.edit, before);
    // Checking the state before any key confirms that load and state round-trip the notation, so a
    // mismatch after the keys points at the keys.
    QCOMPARE(state(w.edit), before);
    pressAll(w.edit, keys);
    QCOMPARE(state(w.edit), after);
    // No row may send an error to the application's reporting.
    QVERIFY(reported.isEmpty());
}

void TestFnpNumericEdit::keyPressComesBeforeTheFilter()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    load(w.edit, u("[0.00]"));
    QStringList seen;
    // OnKeyPress gets the character by reference before the field's own filter: replacing it
    // changes what is typed, and setting a null QChar refuses it.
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
    // Ctrl+A makes no character, so OnKeyPress does not see it and seen keeps only two entries.
    QTest::keyClick(w.edit, Qt::Key_A, Qt::ControlModifier); // select all: no character
    QCOMPARE(state(w.edit), u("[7.00]"));
    QTest::keyClick(w.edit, 'y'); // cleared: the selection still goes
    // The refused "y" still removes the selected "7.00", leaving "0^.00".
    QCOMPARE(state(w.edit), u("0^.00"));
    QCOMPARE(seen, QStringList({u("x on [0.00]"), u("y on [7.00]")}));
}

void TestFnpNumericEdit::keyDownComesAfterDelete()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    load(w.edit, u("25.^40"));
    QList<int> keys;
    QStringList states;
    // OnKeyDown gets the key code by reference together with the modifiers; setting the code to 0
    // consumes the key, so no character follows.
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
    // The first code is 0, not Key_Delete: the field has already handled Delete and hands
    // OnKeyDown a consumed code.
    QCOMPARE(keys, QList<int>({0, Qt::Key_Left, Qt::Key_5}));
    QCOMPARE(states.value(0), u("25.^00")); // Delete was handled before OnKeyDown
    // Left moved the caret from 3 to 2 and the consumed 5 typed nothing, so the text stays "25.00"
    // with the caret before the separator.
    QCOMPARE(state(w.edit), u("25^.00"));
}

void TestFnpNumericEdit::deleteKeyWithAnyModifier()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                               Qt::ControlModifier, Qt::AltModifier};
    // Every modifier is tried, Shift included, and Delete acts the same with each: first it
    // removes the selection, then the character after the caret.
    for (Qt::KeyboardModifiers m : modifiers) {
        load(w.edit, u("12[34]56.00"));
        QGuiApplication::clipboard()->setText(u("clip"));
        QTest::keyClick(w.edit, Qt::Key_Delete, m);
        QCOMPARE(state(w.edit), u("12^56.00"));
        QCOMPARE(QGuiApplication::clipboard()->text(), u("clip")); // Shift+Delete does not cut
        QTest::keyClick(w.edit, Qt::Key_Delete, m);
        // The second Delete removes the "5" after the caret, leaving "12^6.00".
        QCOMPARE(state(w.edit), u("12^6.00"));
    }
}

void TestFnpNumericEdit::onChangeOncePerChange()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    int changes = 0;
    // Counts OnChange calls and checks the sender; the count must rise exactly once for each real
    // change of the text.
    w.edit->OnChange = [&](QObject *sender) {
        QCOMPARE(sender, static_cast<QObject *>(w.edit));
        ++changes;
    };
    load(w.edit, u("[100000.00]")); // a direct write
    QCOMPARE(changes, 1);
    QTest::keyClick(w.edit, '5');
    QCOMPARE(changes, 2);
    // The text is "5^.00" here; a refused character with nothing selected leaves it unchanged, and
    // caret moves do not count.
    QTest::keyClick(w.edit, 'a'); // refused, no selection: no change
    QTest::keyClick(w.edit, Qt::Key_Left);
    QCOMPARE(changes, 2);
    // 5.0 formats to the "5.00" already shown, so writing Value gives no change.
    w.edit->setValue(5.0); // same text
    QCOMPARE(changes, 2);
    w.edit->setValue(6.0);
    QCOMPARE(changes, 3);
    QGuiApplication::clipboard()->setText(u("123"));
    w.edit->selectAll();
    // Even though each pasted character goes through the rules one by one, the paste as a whole
    // counts as a single change.
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier); // one paste, one change
    QCOMPARE(changes, 4);
    QCOMPARE(w.edit->text(), u("123.00"));
}

void TestFnpNumericEdit::focusInSelectsAllBeforeOnEnter()
{
    Window w;
    QVERIFY(w.activate());
    w.edit->setValue(250.0);
    QStringList log;
    w.edit->OnEnter = [&](QObject *) { log << u("enter ") + state(w.edit); };
    w.other->OnExit = [&](QObject *) { log << u("exit other"); };
    // Shift+Backtab from other should move the focus back to edit; if it did not, a Tab pressed on
    // the window is tried instead.
    QTest::keyClick(w.other, Qt::Key_Backtab, Qt::ShiftModifier); // from other back to edit
    if (!w.edit->hasFocus()) {
        w.other->setFocus();
        QTest::keyClick(&w.window, Qt::Key_Tab);
    }
    QVERIFY(w.edit->hasFocus());
    // other's OnExit comes before edit's OnEnter, and the text is already all selected when
    // OnEnter runs.
    QCOMPARE(log, QStringList({u("exit other"), u("enter [250.00]")}));

    // Focus by program selects all too.
    w.other->setFocus(Qt::OtherFocusReason);
    // The caret is put at 0 while the field is unfocused, so the full selection after the next
    // setFocus is the field's doing.
    w.edit->setCursorPosition(0);
    w.edit->setFocus(Qt::OtherFocusReason);
    QCOMPARE(state(w.edit), u("[250.00]"));
}

void TestFnpNumericEdit::focusFromMouseClickDoesNotSelectAll()
{
    Window w;
    QVERIFY(w.activate());
    w.edit->setValue(250.0);
    QString atEnter;
    w.edit->OnEnter = [&](QObject *) { atEnter = state(w.edit); };
    QVERIFY(w.other->hasFocus());
    // A click at the centre of the field both gives it focus and places the caret there.
    QTest::mouseClick(w.edit, Qt::LeftButton, {}, w.edit->rect().center());
    QVERIFY(w.edit->hasFocus());
    QVERIFY(!atEnter.isEmpty());
    // OnEnter still runs on a mouse focus, but the state it sees has no selection.
    QVERIFY2(!atEnter.startsWith(QLatin1Char('[')), qPrintable(atEnter));
    QVERIFY(!w.edit->hasSelectedText());
}

void TestFnpNumericEdit::autoSelectOff()
{
    Window w;
    QVERIFY(w.activate());
    // With AutoSelect off, the caret set at 1 must survive the focus change untouched.
    w.edit->setAutoSelect(false);
    w.edit->setValue(250.0);
    w.edit->setCursorPosition(1);
    QTest::keyClick(w.other, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(state(w.edit), u("2^50.00")); // neither this field nor the base edit selected
}

void TestFnpNumericEdit::windowDeactivationIsNoExit()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    int enters = 0, exits = 0;
    w.edit->OnEnter = [&](QObject *) { ++enters; };
    w.edit->OnExit = [&](QObject *) { ++exits; };
    // Activating a second top-level window takes the window focus away, but the field keeps its
    // focus inside its own window, so this is no exit.
    QWidget second;
    second.show();
    second.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QCOMPARE(exits, 0);
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(w.edit->hasFocus());
    // Reactivating the window brings the focus back to edit without an enter.
    QCOMPARE(enters, 0);
    w.other->setFocus(Qt::OtherFocusReason);
    QCOMPARE(exits, 1);

    // The main window's activation handler moves the focus with ActiveWindowFocusReason inside
    // the active window: that enters and leaves fields like any other focus change.
    w.edit->setCursorPosition(0);
    w.edit->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(enters, 1);
    // The field was never given a value, so its default "0.00" is what gets selected on this
    // enter.
    QCOMPARE(state(w.edit), u("[0.00]"));
    w.other->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(exits, 2);

    // A popup takes the focus for a while: no exit, and no enter when it closes.
    w.focusEdit();
    QCOMPARE(enters, 2);
    QMenu popup;
    popup.addAction(u("item"));
    // popup.exec runs its own event loop; the zero-time single shot runs inside that loop and
    // closes the popup, so exec returns at once.
    QTimer::singleShot(0, &popup, [&] { popup.close(); });
    popup.exec(w.edit->mapToGlobal(QPoint(0, 0)));
    if (!w.window.isActiveWindow()) {
        // The offscreen platform leaves the closed popup's window active; xcb reactivates ours.
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
    }
    // QTRY_VERIFY waits through event processing, since the focus comes back only once the window
    // is active again.
    QTRY_VERIFY(w.edit->hasFocus());
    QCOMPARE(exits, 2);
    QCOMPARE(enters, 2);

    // After the focus was taken away from everything, coming back is a new enter.
    w.edit->clearFocus();
    w.focusEdit();
    QCOMPARE(enters, 3);
}

void TestFnpNumericEdit::rangeCheckOnExit()
{
    Window w;
    QVERIFY(w.activate());
    w.edit->setDecimals(0);
    QStringList log;
    w.edit->OnInvalidEntry = [&](QObject *sender) {
        QCOMPARE(sender, static_cast<QObject *>(w.edit));
        log << u("invalid");
    };
    w.edit->OnExit = [&](QObject *) { log << u("exit"); };
    // Each call focuses the edit, writes the value, moves the focus to other by Tab reason, and
    // returns only what that exit logged.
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
    // The bounds are inclusive: with 1..999, 0 and 1000 are out of range while 1 and 999 pass, and
    // OnInvalidEntry always comes before OnExit.
    QCOMPARE(leave(0), QStringList({u("invalid"), u("exit")}));
    QCOMPARE(leave(1), QStringList({u("exit")}));
    QCOMPARE(leave(999), QStringList({u("exit")}));
    QCOMPARE(leave(1000), QStringList({u("invalid"), u("exit")}));
    QCOMPARE(w.edit->text(), u("1000")); // no reformatting on exit
    w.edit->setMinValue(10);
    // With min 10 above max 5 no value passes: 7 is below 10 and 10 is above 5, so both are
    // reported invalid.
    w.edit->setMaxValue(5);
    QCOMPARE(leave(7), QStringList({u("invalid"), u("exit")}));
    QCOMPARE(leave(10), QStringList({u("invalid"), u("exit")}));
}

void TestFnpNumericEdit::conversionErrorStopsBeforeOnExit()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    w.edit->setMinValue(1);
    w.edit->setMaxValue(999);
    int exits = 0, invalid = 0;
    w.edit->OnExit = [&](QObject *) { ++exits; };
    w.edit->OnInvalidEntry = [&](QObject *) { ++invalid; };
    // setText is a direct write that bypasses the key rules, so the text can be "12x", which does
    // not convert.
    w.edit->setText(u("12x"));
    QTest::keyClick(w.edit, Qt::Key_Tab); // real focus change through the application
    QVERIFY(w.other->hasFocus());
    // The conversion error goes to the application's reporting with the field as sender, and it
    // stops the exit before the range check: neither OnInvalidEntry nor OnExit runs, yet the focus
    // still moves.
    QCOMPARE(reportedMessages(), QStringList({u("'12x' is not a valid floating point value")}));
    QCOMPARE(reported.value(0).sender, static_cast<QObject *>(w.edit));
    QCOMPARE(exits, 0);
    QCOMPARE(invalid, 0);
}

void TestFnpNumericEdit::handlerErrorsGoToTheApplication()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    load(w.edit, u("[0.00]"));
    int changes = 0;
    w.edit->OnChange = [&](QObject *) { ++changes; };
    // Throws on the third pasted character, after "1" and "2" have already gone in.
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
    // The partial paste counts as one change, and Value reads the 12 it left.
    QCOMPARE(changes, 1);
    QCOMPARE(w.edit->Value(), 12.0);

    reported.clear();
    w.edit->OnKeyPress = nullptr;
    // OnKeyDown throws on every key; the error is reported and the event ends there.
    w.edit->OnKeyDown = [&](QObject *, int &, Qt::KeyboardModifiers) {
        throw std::runtime_error("key down");
    };
    QTest::keyClick(w.edit, Qt::Key_Delete);
    QCOMPARE(reportedMessages(), QStringList({u("key down")}));
    QCOMPARE(state(w.edit), u("12.^00")); // Delete was handled before OnKeyDown
    w.edit->OnKeyDown = nullptr;

    // OnExit fails: reported, and the focus change goes ahead.
    reported.clear();
    // Even with OnExit throwing, the focus still moves to other.
    w.edit->OnExit = [&](QObject *) { throw std::runtime_error("exit"); };
    w.other->setFocus(Qt::TabFocusReason);
    QVERIFY(w.other->hasFocus());
    QCOMPARE(reportedMessages(), QStringList({u("exit")}));

    // A direct write of the text raises OnChange from inside the base edit's setText.
    reported.clear();
    // The OnChange error is caught inside setText and reported, and the written text stays, so
    // Value reads 5.
    w.edit->OnChange = [&](QObject *) { throw std::runtime_error("change"); };
    w.edit->setText(u("5.00"));
    QCOMPARE(reportedMessages(), QStringList({u("change")}));
    QCOMPARE(w.edit->Value(), 5.0);
    // A call of the field's own method lets the error pass to its caller.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, w.edit->setValue(6.0));
    QCOMPARE(w.edit->text(), u("6.00"));
}

// Sends `event` to the widget's event function itself and returns the message of what it threw.
static QString thrownBy(QWidget *widget, QEvent *event)
{
    try {
        // QWidget::event is protected while QObject::event is public, hence the cast; the call is
        // still virtual and reaches the field's own override.
        static_cast<QObject *>(widget)->event(event);
    } catch (const std::exception &e) {
        return u(e.what());
    }
    // An empty string means nothing was thrown.
    return QString();
}

void TestFnpNumericEdit::withoutTApplicationErrorsLeaveTheEventFunction()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    // The guard is made after the window is set up; from here on, with no application to report
    // to, errors leave the field's event function.
    WithoutApplication none;
    load(w.edit, u("[0.00]"));
    w.edit->OnKeyPress = [&](QObject *, QChar &key) {
        if (key == QLatin1Char('3'))
            throw std::runtime_error("no threes");
    };
    QGuiApplication::clipboard()->setText(u("1234"));
    // A Ctrl+V key event built without any text is still taken as a paste.
    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(thrownBy(w.edit, &ctrlV), u("no threes"));
    QCOMPARE(state(w.edit), u("12^.00"));

    w.edit->OnKeyPress = nullptr;
    w.edit->OnEnter = [&](QObject *) { throw std::runtime_error("enter"); };
    w.edit->setCursorPosition(0);
    // OnExit is unset, so the focus-out throws nothing; it ends the field's focus so that the
    // following focus-in is a new enter.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QVERIFY(thrownBy(w.edit, &out).isEmpty());
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCOMPARE(thrownBy(w.edit, &in), u("enter"));
    // The select-all happens before OnEnter throws, and the text is the "12.00" the interrupted
    // paste left behind.
    QCOMPARE(state(w.edit), u("[12.00]")); // selected before OnEnter
    // Nothing reached the reporting list, since no application was there to record it.
    QVERIFY(reported.isEmpty());
}

void TestFnpNumericEdit::ctrlVShiftInsertAndCtrlX()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    QString pressed;
    // Collects every character OnKeyPress sees, including the control characters of the shortcuts
    // themselves.
    w.edit->OnKeyPress = [&](QObject *, QChar &key) { pressed += key; };

    load(w.edit, u("[0.00]"));
    QGuiApplication::clipboard()->setText(u("12a3.4x5"));
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(state(w.edit), u("123.45^"));
    // 22 and 24 are the control codes of Ctrl+V and Ctrl+X (V and X are the 22nd and 24th
    // letters); after Ctrl+V, every pasted character, refused ones included, passes through
    // OnKeyPress.
    QCOMPARE(pressed, QString(QChar(22)) + u("12a3.4x5")); // Ctrl+V, then each pasted character

    load(w.edit, u("1[23].45"));
    QGuiApplication::clipboard()->setText(u("9"));
    // Shift+Insert pastes too, replacing the selected "23" with "9".
    QTest::keyClick(w.edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(state(w.edit), u("19^.45"));

    pressed.clear();
    load(w.edit, u("1[23].45"));
    // Cut puts only the selected characters on the clipboard and leaves "1^.45".
    QTest::keyClick(w.edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u("23"));
    QCOMPARE(state(w.edit), u("1^.45"));
    QCOMPARE(pressed, QString(QChar(24)));

    // A cut of the separator keeps it.
    load(w.edit, u("1[2.3]4"));
    // The clipboard gets "2.3", but the separator stays in the field; the 4 moves into the first
    // fraction place and a 0 pads the second, giving "1^.40".
    QTest::keyClick(w.edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u("2.3"));
    QCOMPARE(state(w.edit), u("1^.40"));
}

void TestFnpNumericEdit::ctrlVCharacterCanBeClearedByOnKeyPress()
{
    Window w;
    QVERIFY(w.activate());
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

void TestFnpNumericEdit::ctrlCCopies()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    load(w.edit, u("1[23].45"));
    // Ctrl+C and then Ctrl+Insert each copy the selection, and neither changes the text or the
    // selection.
    QTest::keyClick(w.edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u("23"));
    QCOMPARE(state(w.edit), u("1[23].45"));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w.edit, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u("23"));
}

void TestFnpNumericEdit::contextMenuPasteCutDelete()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();

    // Chooses the item `name` of the context menu once it is open, and notes the enabled items.
    QStringList enabled;
    QTimer chooser; // destroyed with the test, so that no choice is left for a later one
    chooser.setSingleShot(true);
    auto choose = [&](const QString &name) {
        // Drops the callback of the previous choose, so only the item named now is chosen.
        chooser.disconnect();
        // The single-shot timer fires at the next event processing; the callback expects the
        // context menu to be the active popup by then and fails otherwise.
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
            // Return activates the chosen item, which closes the menu and runs its action.
            QTest::keyClick(menu, Qt::Key_Return);
        });
        chooser.start(0);
    };
    auto openMenu = [&] {
        // Sent straight to the field, as the Mouse reason at its centre, so no window or mouse
        // handling is involved.
        QContextMenuEvent event(QContextMenuEvent::Mouse, w.edit->rect().center(),
                                w.edit->mapToGlobal(w.edit->rect().center()));
        QApplication::sendEvent(w.edit, &event);
    };

    load(w.edit, u("1[23].45"));
    QGuiApplication::clipboard()->setText(u("7a8"));
    choose(u("edit-paste"));
    openMenu();
    QCOMPARE(state(w.edit), u("178^.45"));
    // Undo and redo are missing from the enabled items; cut, copy, paste, delete and select all
    // are there.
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
    // The menu's delete removes the selection through the rules, turning "[-25.00]" into "^0.00"
    // and leaving the clipboard untouched.
    QCOMPARE(state(w.edit), u("^0.00"));
    QCOMPARE(QGuiApplication::clipboard()->text(), u("keep"));

    // The right mouse button (through the window, which makes the context-menu event) opens
    // the same menu; undo and redo are never enabled.
    load(w.edit, u("12^.00"));
    // Typing "3" makes an edit that an ordinary line edit could undo; the menu must still offer no
    // undo.
    QTest::keyClick(w.edit, '3');
    choose(u("select-all"));
    QTest::mouseClick(w.window.windowHandle(), Qt::RightButton, {},
                      w.edit->mapTo(&w.window, w.edit->rect().center()));
    // The timer no longer being active shows that it fired, so the right click did open the menu.
    QVERIFY(!chooser.isActive());
    QVERIFY(!enabled.contains(u("edit-undo")));
    QVERIFY(!enabled.contains(u("edit-redo")));
    QCOMPARE(state(w.edit), u("[123.00]"));
}

void TestFnpNumericEdit::dragAndDrop()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    load(w.edit, u("1^.00"));
    QString pressed;
    w.edit->OnKeyPress = [&](QObject *, QChar &key) { pressed += key; };
    w.edit->setCursorPosition(1);
    // The centre of the cursor rectangle at position 1 lies right before the separator; the caret
    // is then moved to 0 so that the drop point, not the caret, decides where the text goes.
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
    // Every dropped character passes through OnKeyPress, the refused "a" and "x" included.
    QCOMPARE(pressed, u("2a3.45x9"));
    QCOMPARE(state(w.edit), u("123.45^")); // the 9 is refused after the last fraction digit

    // A read-only field takes no drop.
    w.edit->setReadOnly(true);
    // The drop event is sent without a drag enter first; a read-only field leaves it unaccepted
    // and keeps its text.
    QDropEvent refused(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.edit, &refused);
    QVERIFY(!refused.isAccepted());
    QCOMPARE(w.edit->text(), u("123.45"));
}

// State: a field with "1.00". Action: another program drops a text as a move. Expected: the drop is
// taken as a copy, whether the field took some characters or refused them all, so a source that
// honours moves keeps its text.
void TestFnpNumericEdit::dropFromAnotherProgramIsACopy()
{
    Window w;
    QVERIFY(w.activate());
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
        // With Shift held, the drop proposes a move.
        QCOMPARE(drop.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(w.edit, &drop);
        QVERIFY(drop.isAccepted());
        // The field sets a copy as the action taken, so the source keeps its text.
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
    }
    // "xyz" is refused entirely, but "5" went in, so the text has changed.
    QVERIFY(w.edit->text() != u("1.00")); // the "5" went in
}

void TestFnpNumericEdit::inputMethodCommit()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    load(w.edit, u("[0.00]"));
    // A commit string goes through the same rules as typed keys: "4a2" gives "42^.00", with the
    // "a" dropped.
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(u("4a2"));
    QApplication::sendEvent(w.edit, &commit);
    QCOMPARE(state(w.edit), u("42^.00"));

    // A composition that starts over a selection removes it through the rules.
    w.edit->selectAll();
    // A preedit string over a selection removes the selection at once, leaving "0^.00" before
    // anything is committed.
    QInputMethodEvent preedit(u("7"), {});
    QApplication::sendEvent(w.edit, &preedit);
    QCOMPARE(state(w.edit), u("0^.00"));
    QInputMethodEvent done(QString(), {});
    done.setCommitString(u("7"));
    QApplication::sendEvent(w.edit, &done);
    QCOMPARE(state(w.edit), u("7^.00"));
}

void TestFnpNumericEdit::maxLength16()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    w.edit->setMaxLength(16);
    QCOMPARE(w.edit->MaxLength(), 16);
    load(w.edit, u("[0.00]"));
    // 18 digits are typed, but only 13 fit in the integer part, since 13 digits plus ".00" make 16
    // characters; the rest are refused.
    QTest::keyClicks(w.edit, u("123456789012345678"));
    QCOMPARE(state(w.edit), u("1234567890123^.00"));
    // The minus sign is let in past the limit, making 17 characters, but no further digit follows
    // it.
    QTest::keyClick(w.edit, '-');
    QCOMPARE(w.edit->text(), u("-1234567890123.00")); // 17 characters
    QTest::keyClick(w.edit, '4');
    QCOMPARE(w.edit->text(), u("-1234567890123.00"));

    w.edit->selectAll();
    QGuiApplication::clipboard()->setText(u("98765432109876543210.55"));
    // Of 20 integer digits pasted over the selection, 13 are kept, then the separator and "55"
    // fill the fraction, making 16 characters.
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(state(w.edit), u("9876543210987.55^"));

    // A write of Value is not limited.
    w.edit->setValue(123456789012345.0);
    QCOMPARE(w.edit->text(), u("123456789012345.00"));
}

void TestFnpNumericEdit::undoRedoDisabled()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    load(w.edit, u("[0.00]"));
    // "12" typed over the selection, then Backspace, leaves "1.00".
    QTest::keyClicks(w.edit, u("12"));
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    QCOMPARE(w.edit->text(), u("1.00"));
    QVERIFY(!w.edit->isUndoAvailable());
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // None of these shortcuts undoes or redoes anything, and the base edit keeps no undo history.
    QTest::keyClick(w.edit, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(w.edit->text(), u("1.00"));
    QVERIFY(!w.edit->isUndoAvailable());
    QVERIFY(!w.edit->isRedoAvailable());
}

void TestFnpNumericEdit::nativeEditsAreUndone()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    load(w.edit, u("12^.00"));
    int changes = 0;
    w.edit->OnChange = [&](QObject *) { ++changes; };
    // The base class's own editing, reached through a QLineEdit pointer, bypasses the field's
    // slots; its change is undone at once.
    QLineEdit *base = w.edit;
    // The qualified call skips virtual dispatch and reaches the base edit's own insert, so the
    // field only sees the change afterwards and reverts it.
    base->QLineEdit::insert(u("x"));
    QCOMPARE(w.edit->text(), u("12.00"));
    base->QLineEdit::backspace();
    base->QLineEdit::del();
    QCOMPARE(w.edit->text(), u("12.00"));
    // Reverted edits give no OnChange, and they leave nothing to undo.
    QCOMPARE(changes, 0);
    QVERIFY(!w.edit->isUndoAvailable());
    // Ctrl+Backspace (delete the word before) and Ctrl+K (delete to the end) do not reach the
    // base edit.
    load(w.edit, u("12^.00"));
    QTest::keyClick(w.edit, Qt::Key_Backspace, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(w.edit->text(), u("12.00"));
    // Return leaves the text as it was.
    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(w.edit->text(), u("12.00"));
}

void TestFnpNumericEdit::slotsGoThroughTheRules()
{
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    load(w.edit, u("[0.00]"));
    QGuiApplication::clipboard()->setText(u("3x1"));
    // The public slots go through the same rules as keys: pasting "3x1" drops the "x".
    w.edit->paste();
    QCOMPARE(state(w.edit), u("31^.00"));
    // "5.7": the 5 is typed, the separator moves the caret past the ".", and the 7 replaces the
    // first fraction digit, giving "315.7^0".
    w.edit->insert(u("5.7"));
    QCOMPARE(state(w.edit), u("315.7^0"));
    // Backspace after the 7 removes it and a 0 pads the fraction, giving "315.^00".
    w.edit->backspace();
    QCOMPARE(state(w.edit), u("315.^00"));
    w.edit->setSelection(1, 2);
    w.edit->cut();
    QCOMPARE(QGuiApplication::clipboard()->text(), u("15"));
    QCOMPARE(state(w.edit), u("3^.00"));
    w.edit->setCursorPosition(0);
    // Deleting the only integer digit leaves 0, with the caret after it.
    w.edit->del();
    QCOMPARE(state(w.edit), u("0^.00"));
    // A call by name through the meta-object reaches the field's paste, which pastes the "15" cut
    // above.
    QVERIFY(QMetaObject::invokeMethod(w.edit, "paste")); // a string-based call finds ours
    QCOMPARE(state(w.edit), u("15^.00"));
    // undo does nothing, so the text keeps the paste.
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
    // OnChange throwing inside a slot run by the action's signal is caught and reported.
    paste->trigger();
    QCOMPARE(reportedMessages(), QStringList({u("slot")}));
}

void TestFnpNumericEdit::readOnlyRefusesEdits()
{
    Window w;
    QVERIFY(w.activate());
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
    // Delete and Shift+Delete do not reach OnKeyPress; the other four keys do, yet none of them
    // changes the text.
    QCOMPARE(presses, 4); // 7, Backspace, Ctrl+V and Ctrl+X still reach OnKeyPress
    QTest::keyClick(w.edit, Qt::Key_C, Qt::ControlModifier);
    // Copying still works in a read-only field.
    QCOMPARE(QGuiApplication::clipboard()->text(), u("23"));
}

void TestFnpNumericEdit::directWriteMayLeaveANonNumber()
{
    TFnpNumericEdit edit;
    int changes = 0;
    edit.OnChange = [&](QObject *) { ++changes; };
    // A direct write is taken as it is, even when it is not a number, and still counts as a
    // change.
    edit.setText(u("abc"));
    QCOMPARE(changes, 1);
    try {
        edit.Value();
        QFAIL("no error");
    } catch (const EConvertError &e) {
        QCOMPARE(u(e.what()), u("'abc' is not a valid floating point value"));
    }
    edit.setText(QString());
    try {
        edit.Value();
        QFAIL("no error");
    } catch (const EConvertError &e) {
        QCOMPARE(u(e.what()), u("'' is not a valid floating point value"));
    }
    // setDecimals throws because the empty text cannot be converted, but Decimals is already 3
    // when it does.
    QVERIFY_THROWS_EXCEPTION(EConvertError, edit.setDecimals(3));
    QCOMPARE(edit.Decimals(), 3);
    edit.setValue(2.5);
    QCOMPARE(edit.text(), u("2.500"));
    // A direct write is not limited by MaxLength.
    edit.setMaxLength(3);
    // MaxLength is 3, yet the whole 9-character text is kept.
    edit.setText(u("12345.000"));
    QCOMPARE(edit.text(), u("12345.000"));
    QCOMPARE(edit.Value(), 12345.0);
}

void TestFnpNumericEdit::propertiesGoThroughTheField()
{
    TFnpNumericEdit edit;
    // Writing through the property name reaches the field's own MaxLength.
    QVERIFY(edit.setProperty("maxLength", 16));
    QCOMPARE(edit.MaxLength(), 16);
    // The field keeps its own limit, so the base edit's maxLength stays very large and never cuts
    // text itself.
    QVERIFY(edit.QLineEdit::maxLength() > 1000000); // the base edit's limit stays out of the way
    QVERIFY(edit.setProperty("readOnly", true));
    QVERIFY(edit.ReadOnly());
    QVERIFY(edit.setProperty("alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignLeft))));
    QCOMPARE(edit.Alignment(), Qt::Alignment(Qt::AlignLeft));
    edit.setMaxLength(0);
    QCOMPARE(edit.MaxLength(), 0);
    // A negative MaxLength is clamped to 0, the same as no limit.
    edit.setMaxLength(-4);
    QCOMPARE(edit.MaxLength(), 0);
}

void TestFnpNumericEdit::middleClickPastesTheSelection()
{
    // Only platforms whose clipboard supports a selection can run this; on others the test is
    // skipped.
    if (!QGuiApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no X11 selection (the test runs under Xvfb as well)");
    Window w;
    QVERIFY(w.activate());
    w.focusEdit();
    load(w.edit, u("1^.00"));
    w.edit->setCursorPosition(1);
    // As in dragAndDrop, the point lies right before the separator and the caret is then moved
    // away, so the click position decides where the text goes.
    const QPoint at = w.edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    w.edit->setCursorPosition(0);
    QString pressed;
    w.edit->OnKeyPress = [&](QObject *, QChar &key) { pressed += key; };
    QGuiApplication::clipboard()->setText(u("2b3"), QClipboard::Selection);
    // Waits until the selection reads back the text, since setting it may need event processing
    // first.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), u("2b3"));
    QTest::mouseClick(w.edit, Qt::MiddleButton, {}, at);
    QCOMPARE(pressed, u("2b3"));
    // The pasted selection goes through OnKeyPress and the rules: "b" is dropped, giving
    // "123^.00".
    QCOMPARE(state(w.edit), u("123^.00"));
}

int main(int argc, char **argv)
{
    // The application object must exist before the test runs; its OnException handler records each
    // error in the reporting list instead of showing it.
    TApplication app(argc, argv);
    app.OnException = [](QObject *sender, std::exception_ptr error) {
        QString message;
        try {
            // Rethrowing the stored exception is how its message is read, as a std::exception.
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            message = u(e.what());
        }
        reported.append({sender, message});
    };
    TestFnpNumericEdit test;
    // qExec runs every private slot of the test object, with init before each, and returns the
    // count of failures.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fnpnumericedit.moc"
