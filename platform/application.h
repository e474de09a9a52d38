#pragma once

#include "notifyevent.h"

#include <QApplication>

#include <exception>

// The silent kind of exception: it ends the event handler that raised it like any other, but the
// application drops it without a message.
class EAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

// The application object: the event loop that reports every exception escaping an event handler
// and goes on with the next event, the program's title, the hint pause and the activation of
// the program as a whole.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    // Delivers the event; an exception thrown while handling it goes to HandleException().
    bool notify(QObject *receiver, QEvent *event) override;

    // Reports an exception: EAbort is dropped, anything else goes to the receivers of
    // exceptionRaised or, when none is connected, to a plain message box. A receiver that fails
    // is logged; its error goes no further.
    void HandleException(QObject *sender, std::exception_ptr error);

    // The program's own name, as the desktop shows it for the program and as untitled message
    // boxes take it. Window titles stay exactly the windows' own captions.
    void setTitle(const QString &title);
    QString Title() const;

    // How long the pointer must rest on a widget before its tooltip shows, in milliseconds;
    // 0 shows it at once. 500 at start.
    void setHintPause(int ms);
    int HintPause() const { return m_hintPause; }

    // The top-level window that last held the program's focus, while it is shown; else null.
    QWidget *ActiveForm() const;

signals:
    // An exception that left an event handler, with the object whose event it was handling.
    // Connect with a context object: the connection ends when the receiver goes.
    void exceptionRaised(QObject *sender, std::exception_ptr error);

    // Raised each time the program as a whole becomes the active application. It is emitted from
    // inside the event delivery: a receiver runs its handler through runReportingErrors.
    void activated(QObject *sender);

protected:
    bool event(QEvent *event) override;

private:
    void showDefaultMessage(std::exception_ptr error);

    int m_hintPause = 500;
    bool m_active = false;
};

// The one application object, set while it exists.
extern TApplication *Application;
