#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// Fails a test instead of letting it hang: when it fires, it closes every popup and modal window
// so that a nested event loop returns, and remembers that it had to.
class Watchdog : public QObject
{
public:
    explicit Watchdog(int ms);

    void start();
    void stop() { m_timer.stop(); }
    bool fired() const { return m_fired; }
    int limit() const { return m_ms; }
    // The popups and modal windows it closed when it fired, by class and title.
    QStringList closed() const { return m_closed; }

    // Closes the open popups and modal windows, and says which.
    static QStringList closeStrayWindows();

private:
    QTimer m_timer;
    int m_ms;
    bool m_fired = false;
    QStringList m_closed;
};

// The base of every QtTest fixture: each test function runs under a watchdog. One that runs for
// longer than the limit, typically stuck in a popup or a modal window that a failed check left
// open, has its windows closed and fails, instead of hanging until the test runner kills the
// whole program. A fixture's own per-test set-up and tear-down go into initTest() and
// cleanupTest(); init() and cleanup() are final, so that no fixture can bypass the watchdog by
// declaring its own.
class WatchedTest : public QObject
{
    Q_OBJECT

public:
    // Ten times the slowest whole test program under the sanitizers on a loaded machine.
    static constexpr int defaultLimitMs = 30000;

    explicit WatchedTest(int limitMs = defaultLimitMs) : m_watchdog(limitMs) {}

protected:
    virtual void initTest() {}
    virtual void cleanupTest() {}

protected slots:
    virtual void init() final;
    virtual void cleanup() final;

private:
    Watchdog m_watchdog;
};

// Runs `answer` on the next modal window as soon as it is shown (from its own nested loop).
void whenModalShows(const std::function<void(QWidget *)> &answer);
