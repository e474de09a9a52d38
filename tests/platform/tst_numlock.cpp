#include "numlock.h"
#include "watchdog.h"

#include <QApplication>
#include <QTest>

// Run twice: on the offscreen platform (platform-numlock), where there is no keyboard to switch,
// and on a real X server (platform-numlock-x11), where the toggle must follow and read back.
// Each run checks what holds on its platform, so that neither passes without checking anything.
class TestNumLock : public WatchedTest
{
    Q_OBJECT

private slots:
    void toggleOnThisPlatform()
    {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen")) {
            QCOMPARE(numLockKeyState(), short(0));
            setNumLockToggle(true);
            QCOMPARE(numLockKeyState(), short(0));
            setNumLockToggle(false);
            QCOMPARE(numLockKeyState(), short(0));
        } else if (platform == QLatin1String("xcb")) {
            const bool wasOn = numLockKeyState() & 0x0001;
            setNumLockToggle(true);
            QCOMPARE(numLockKeyState() & 0x0001, 1);
            setNumLockToggle(false);
            QCOMPARE(numLockKeyState() & 0x0001, 0);
            setNumLockToggle(wasOn);
        } else {
            QFAIL(qPrintable(QStringLiteral("no check for the platform ") + platform));
        }
    }
};

QTEST_MAIN(TestNumLock)

#include "tst_numlock.moc"
