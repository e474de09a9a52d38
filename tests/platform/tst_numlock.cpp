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
            QCOMPARE(GetNumLockKeyState(), short(0));
            SetNumLockToggle(true);
            QCOMPARE(GetNumLockKeyState(), short(0));
            SetNumLockToggle(false);
            QCOMPARE(GetNumLockKeyState(), short(0));
        } else if (platform == QLatin1String("xcb")) {
            const bool wasOn = GetNumLockKeyState() & 0x0001;
            SetNumLockToggle(true);
            QCOMPARE(GetNumLockKeyState() & 0x0001, 1);
            SetNumLockToggle(false);
            QCOMPARE(GetNumLockKeyState() & 0x0001, 0);
            SetNumLockToggle(wasOn);
        } else {
            QFAIL(qPrintable(QStringLiteral("no check for the platform ") + platform));
        }
    }
};

QTEST_MAIN(TestNumLock)

#include "tst_numlock.moc"
