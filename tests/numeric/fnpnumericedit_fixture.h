#pragma once

// What the widget tests of TFnpNumericEdit share: the field notation for a widget, real key
// events for the replay's key tokens, and a window of two fields that every test starts with.

#include "FnpNumericEdit.h"
#include "application.h"
#include "fieldnotation.h"
#include "matherrors.h"
#include "testtable.h"
#include "watchdog.h"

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

// What the program's application object reported (it records instead of showing a box).
struct ReportedError
{
    QObject *sender;
    QString message;
};
inline QList<ReportedError> reported;

inline QStringList reportedMessages()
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
    WithoutApplication() : m_saved(Application) { Application = nullptr; }
    ~WithoutApplication() { Application = m_saved; }
    WithoutApplication(const WithoutApplication &) = delete;
    WithoutApplication &operator=(const WithoutApplication &) = delete;

private:
    TApplication *m_saved;
};

inline QString u(const char *text)
{
    return QString::fromUtf8(text);
}

inline std::u16string toU16(const QString &s)
{
    return s.toStdU16String();
}

// The widget's contents in the field notation.
inline QString state(const QLineEdit *edit)
{
    FieldState s;
    s.text = toU16(edit->text());
    s.selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    s.selLength = edit->selectionLength();
    return QString::fromStdU16String(FormatFieldState(s));
}

// Sets the text directly and places caret or selection.
inline void load(QLineEdit *edit, const QString &notation)
{
    FieldState s;
    std::string error;
    QVERIFY2(ParseFieldState(toU16(notation), s, error), error.c_str());
    edit->setText(QString::fromStdU16String(s.text));
    if (s.selLength > 0)
        edit->setSelection(s.selStart, s.selLength);
    else
        edit->setCursorPosition(s.selStart);
}

// One key token of the replay notation, as real key events.
inline void press(QWidget *w, const QString &token)
{
    if (token == u("BS")) {
        QTest::keyClick(w, Qt::Key_Backspace);
    } else if (token == u("DEL")) {
        QTest::keyClick(w, Qt::Key_Delete);
    } else if (token == u("CUT")) {
        QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
    } else if (token.startsWith(u("PASTE="))) {
        QGuiApplication::clipboard()->setText(token.mid(6));
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    } else if (token == u("PASTE")) { // what the last CUT left on the clipboard
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    } else {
        QCOMPARE(token.size(), 1);
        QTest::keyClick(w, token.at(0).toLatin1());
    }
}

inline void pressAll(QWidget *w, const QString &tokens)
{
    for (const QString &token : tokens.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        press(w, token);
}

// A shown, active window with two fields side by side.
struct Window
{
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
        window.show();
    }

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
        edit->setFocus(Qt::OtherFocusReason);
        QVERIFY(edit->hasFocus());
    }
};

// Every test starts with a shown, active window of two fields, the focus in the other one, an
// empty clipboard and no reported errors.
class FieldWindowTest : public WatchedTest
{
    Q_OBJECT

protected:
    std::unique_ptr<Window> m_window;

    void initTest() override
    {
        reported.clear();
        QGuiApplication::clipboard()->clear();
        m_window = std::make_unique<Window>();
        QVERIFY(m_window->activate());
    }

    void cleanupTest() override { m_window.reset(); }
};

// Runs `test` under the program's application object, whose error reporting records into
// `reported` instead of showing a box.
inline int runFieldTest(QObject &test, int argc, char **argv)
{
    TApplication app(argc, argv);
    QObject::connect(&app, &TApplication::exceptionRaised, &app,
                     [](QObject *sender, std::exception_ptr error) {
                         QString message;
                         try {
                             std::rethrow_exception(error);
                         } catch (const std::exception &e) {
                             message = u(e.what());
                         }
                         reported.append({sender, message});
                     });
    return QTest::qExec(&test, argc, argv);
}
