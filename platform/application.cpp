#include "application.h"

#include "activewindow.h"

#include <QApplicationStateChangeEvent>
#include <QEvent>
#include <QMessageBox>
#include <QMetaMethod>
#include <QProxyStyle>
#include <QStyleOption>

TApplication *Application = nullptr;

namespace {

// The application style with the program's own tooltip delay, and dialog buttons that show
// their caption only, like every other button of the program.
class HintPauseStyle : public QProxyStyle
{
public:
    HintPauseStyle(const QString &baseKey, int pause) : QProxyStyle(baseKey), m_pause(pause) {}

    void setPause(int pause) { m_pause = pause; }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return m_pause;
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int m_pause;
};

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    Application = this;
    startTrackingActiveWindows();
    setHintPause(m_hintPause);
}

TApplication::~TApplication()
{
    if (Application == this)
        Application = nullptr;
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(receiver, std::current_exception());
    }
    return false;
}

void TApplication::HandleException(QObject *sender, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        return;
    } catch (...) {
    }
    // The handler may fail itself; that must not leave the event loop either, nor go unseen. A
    // receiver's exception reaches this catch through Qt Core's signal emission, which is built
    // with exception support and unwinds cleanly (unlike Qt Widgets' event delivery).
    try {
        if (isSignalConnected(QMetaMethod::fromSignal(&TApplication::exceptionRaised)))
            emit exceptionRaised(sender, error);
        else
            showDefaultMessage(error);
    } catch (const std::exception &e) {
        qCritical("The error handler failed: %s", e.what());
    } catch (...) {
        qCritical("The error handler failed");
    }
}

void TApplication::showDefaultMessage(std::exception_ptr error)
{
    QString text = QStringLiteral("An unknown error occurred.");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok, activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TApplication::setTitle(const QString &title)
{
    // Not applicationDisplayName: the platform would append it to every other window's title.
    setApplicationName(title);
}

QString TApplication::Title() const
{
    return applicationName();
}

void TApplication::setHintPause(int ms)
{
    m_hintPause = std::max(ms, 0);
    if (auto *proxy = dynamic_cast<HintPauseStyle *>(style())) {
        proxy->setPause(m_hintPause);
        return;
    }
    setStyle(new HintPauseStyle(style()->name(), m_hintPause));
}

QWidget *TApplication::ActiveForm() const
{
    QWidget *w = lastActiveWindow();
    return w && w->isVisible() ? w : nullptr;
}

bool TApplication::event(QEvent *event)
{
    if (event->type() == QEvent::ApplicationStateChange) {
        const bool active =
            static_cast<QApplicationStateChangeEvent *>(event)->applicationState() ==
            Qt::ApplicationActive;
        const bool becameActive = active && !m_active;
        m_active = active;
        if (becameActive)
            emit activated(this);
    }
    return QApplication::event(event);
}
