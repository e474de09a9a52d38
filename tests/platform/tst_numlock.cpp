#include "numlock.h"

#include <QApplication>
#include <QTest>

// Run twice: on the offscreen platform, where there is no keyboard to switch, and on a real X
// server (QT_QPA_PLATFORM=xcb), where the toggle must follow and read back.
class TestNumLock : public QObject
{
    Q_OBJECT

    bool onX11() const { return QGuiApplication::platformName() == QLatin1String("xcb"); }

private slots:
    void withoutDisplayEverythingIsANoOp()
    {
        if (onX11())
            QSKIP("an X server is there");
        QCOMPARE(GetNumLockKeyState(), short(0));
        SetNumLockToggle(true);
        QCOMPARE(GetNumLockKeyState(), short(0));
        SetNumLockToggle(false);
        QCOMPARE(GetNumLockKeyState(), short(0));
    }

    void toggleFollowsOnX11()
    {
        if (!onX11())
            QSKIP("needs an X server");
        const bool wasOn = GetNumLockKeyState() & 0x0001;
        SetNumLockToggle(true);
        QCOMPARE(GetNumLockKeyState() & 0x0001, 1);
        SetNumLockToggle(false);
        QCOMPARE(GetNumLockKeyState() & 0x0001, 0);
        SetNumLockToggle(wasOn);
    }
};

QTEST_MAIN(TestNumLock)

#include "tst_numlock.moc"
