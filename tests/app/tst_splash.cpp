#include "splash.h"

#include "image.h"
#include "label.h"
#include "panel.h"
#include "watchdog.h"

#include <QTest>
#include <QTimer>

// The splash screen in-process: its window and contents, and its one timer tick that hides it for
// good. That a window manager's close command is refused is checked on the real window
// (tests/e2e/e2e_recovery.sh).
class SplashTest : public WatchedTest
{
    Q_OBJECT

private slots:
    void windowAndContents()
    {
        TSplashScreen splash;
        QCOMPARE(splash.windowTitle(), QStringLiteral("Compliments of Quindle Software"));
        QCOMPARE(splash.size(), QSize(413, 163));
        QCOMPARE(splash.minimumSize(), splash.maximumSize());
        QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!splash.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(splash.palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(splash.Image1->geometry(), QRect(6, 6, 400, 35));
        QCOMPARE(splash.Panel1->geometry(), QRect(6, 49, 401, 106));
        QCOMPARE(splash.Label4->text(),
                 QStringLiteral("Quindle Software creates highly customized financial"));
        QCOMPARE(splash.Label5->text(),
                 QStringLiteral("banking, real estate and financial services industries."));
        QCOMPARE(splash.Timer1->interval(), 7000);
        QVERIFY(!splash.Timer1->isActive()); // started by the entry point
    }

    // State: the splash shown with its timer running. Action: the tick. Expected: the splash is
    // hidden, not destroyed, and the timer is stopped, so nothing shows it again.
    void oneTickHidesItForGood()
    {
        TSplashScreen splash;
        splash.setAttribute(Qt::WA_DeleteOnClose, false);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        splash.Timer1->setInterval(10);
        splash.Timer1->start();
        QTRY_VERIFY(!splash.isVisible());
        QVERIFY(!splash.Timer1->isActive());
    }
};

QTEST_MAIN(SplashTest)
#include "tst_splash.moc"
