// The main window in-process: the application's activation and exception handlers it connects.

#include "main_fixture.h"

#include <stdexcept>

class MainWindowActivationTest : public MainWindowTest
{
    Q_OBJECT

private slots:
    // When the program becomes the active application again, its active form comes to the front
    // and takes the focus, whatever window the platform activated.
    void applicationActivationBringsTheActiveFormBack()
    {
        showWindow();
        TForm other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(Application->ActiveForm(), &other);

        // A window that does not count as a form of the program (as another program's would not)
        // holds the focus while the program is away.
        QWidget away(nullptr, Qt::SplashScreen);
        away.resize(100, 50);
        away.show();
        away.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&away));
        QCOMPARE(Application->ActiveForm(), &other);

        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        setApplicationState(Qt::ApplicationInactive);
        setApplicationState(Qt::ApplicationActive);
        QTRY_COMPARE(QApplication::activeWindow(), &other);
    }

    void applicationActivationWithoutActiveFormDoesNothing()
    {
        showWindow();
        {
            TForm other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } // the last active form is gone
        QWidget away(nullptr, Qt::SplashScreen);
        away.show();
        away.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&away));
        QVERIFY(!Application->ActiveForm());

        setApplicationState(Qt::ApplicationInactive);
        setApplicationState(Qt::ApplicationActive);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), &away);
    }

    // State: a receiver of the application's errors connected before the window is made.
    // Action: an error, then the window goes and another error. Expected: the window's handler
    // alone reports the first; the second gets the application's plain message, since the
    // window's handlers went with it.
    void theWindowsHandlersReplaceOthersAndEndWithIt()
    {
        m_window.reset();
        QObject earlier;
        QStringList earlierReports;
        connect(Application, &TApplication::exceptionRaised, &earlier,
                [&earlierReports](QObject *, std::exception_ptr) {
                    earlierReports << QStringLiteral("earlier");
                });
        m_window = std::make_unique<TfrmMain>();
        showWindow();
        MessageBoxCatcher boxes;
        QTimer::singleShot(0, Application, [] { throw std::runtime_error("with the window"); });
        QTRY_COMPARE(boxes.texts, QStringList{kOtherMessage});
        QVERIFY(earlierReports.isEmpty());

        m_window.reset();
        QTimer::singleShot(0, Application, [] { throw std::runtime_error("without it"); });
        QTRY_COMPARE(boxes.texts, QStringList({kOtherMessage, QStringLiteral("without it")}));
        // The program's activation reaches no handler of the window that is gone.
        setApplicationState(Qt::ApplicationInactive);
        setApplicationState(Qt::ApplicationActive);
        QVERIFY(earlierReports.isEmpty());
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    MainWindowActivationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_activation.moc"
