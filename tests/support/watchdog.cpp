#include "watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

namespace {

QString describe(const QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1String(" \"") +
           w->windowTitle() + QLatin1Char('"');
}

} // namespace

Watchdog::Watchdog(int ms) : m_ms(ms)
{
    m_timer.setSingleShot(true);
    // Once fired it stays on guard until stopped: a test that goes on after a failed check
    // opens the next menu or box into the same trap.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_fired = true;
        m_closed << closeStrayWindows();
        m_timer.start(100);
    });
}

void Watchdog::start()
{
    m_fired = false;
    m_closed.clear();
    m_timer.start(m_ms);
}

QStringList Watchdog::closeStrayWindows()
{
    QStringList closed;
    while (QWidget *popup = QApplication::activePopupWidget()) {
        closed << describe(popup);
        popup->close();
    }
    while (QWidget *modal = QApplication::activeModalWidget()) {
        closed << describe(modal);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    return closed;
}

void WatchedTest::init()
{
    m_watchdog.start();
    initTest();
}

void WatchedTest::cleanup()
{
    cleanupTest();
    m_watchdog.stop();
    // A window left open by a failed check would block the next test function's nested loops.
    const QStringList leftOpen = Watchdog::closeStrayWindows();
    const QStringList closed = m_watchdog.closed() + leftOpen;
    QVERIFY2(!m_watchdog.fired(),
             qPrintable(QStringLiteral("the watchdog fired after %1 ms and closed: %2")
                            .arg(m_watchdog.limit())
                            .arg(closed.isEmpty() ? QStringLiteral("nothing")
                                                  : closed.join(QStringLiteral(", ")))));
}

void whenModalShows(const std::function<void(QWidget *)> &answer)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            answer(modal);
        }
    });
    poll->start(10);
}
