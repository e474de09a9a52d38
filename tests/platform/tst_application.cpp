#include "application.h"
#include "explorerbutton.h"
#include "form.h"
#include "matherrors.h"
#include "messagebox.h"
#include "watchdog.h"

#include <QApplicationStateChangeEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

// A widget whose mouse-press handler runs what the test gives it.
class PressHandler : public QWidget
{
public:
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent *) override { onPress(); }
};

// What reached the exception receiver, in readable form.
QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EMathError &e) {
        return QStringLiteral("math: ") + QString::fromLatin1(e.what());
    } catch (const std::exception &e) {
        return QString::fromLatin1(e.what());
    } catch (int code) {
        return QStringLiteral("int %1").arg(code);
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

void sendApplicationState(Qt::ApplicationState state)
{
    QApplicationStateChangeEvent event(state);
    QApplication::sendEvent(Application, &event);
}

} // namespace

class TestApplication : public WatchedTest
{
    Q_OBJECT

    QStringList m_reports;
    QList<QObject *> m_senders;
    // The context of the recording receiver: it records while this exists.
    std::unique_ptr<QObject> m_reporter;

    void installReporter()
    {
        m_reporter = std::make_unique<QObject>();
        connect(Application, &TApplication::exceptionRaised, m_reporter.get(),
                [this](QObject *sender, std::exception_ptr error) {
                    m_senders.append(sender);
                    m_reports.append(describe(error));
                });
    }

    static std::unique_ptr<TForm> showForm(const QString &caption, int *activations)
    {
        auto form = std::make_unique<TForm>();
        form->setCaption(caption);
        form->resize(200, 100);
        form->OnActivate = [activations, f = form.get()](QObject *sender) {
            QCOMPARE(sender, f);
            ++*activations;
        };
        form->show();
        return form;
    }

protected:
    void initTest() override
    {
        m_reports.clear();
        m_senders.clear();
        installReporter();
    }

    void cleanupTest() override
    {
        m_reporter.reset();
        QVERIFY(!QApplication::activeModalWidget());
    }

private slots:
    void exceptionFromTimerSlotIsReportedAndLoopGoesOn()
    {
        QTimer::singleShot(0, Application, [] { throw std::runtime_error("from a timer"); });
        bool later = false;
        QTimer::singleShot(20, Application, [&later] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(m_reports, QStringList{QStringLiteral("from a timer")});
    }

    void exceptionFromMousePressIsReported_data()
    {
        QTest::addColumn<std::function<void()>>("thrower");
        QTest::addColumn<QString>("report");
        QTest::newRow("math error") << std::function<void()>([] { throw EOverflow(); })
                                    << QStringLiteral("math: Floating point overflow");
        QTest::newRow("not a std::exception")
            << std::function<void()>([] { throw 42; }) << QStringLiteral("int 42");
    }

    void exceptionFromMousePressIsReported()
    {
        QFETCH(std::function<void()>, thrower);
        QFETCH(QString, report);
        PressHandler widget;
        widget.onPress = thrower;
        widget.resize(100, 100);
        widget.show();
        QVERIFY(QTest::qWaitForWindowActive(&widget));

        // The second click shows that the program still takes events after the first error.
        QTest::mouseClick(&widget, Qt::LeftButton);
        QTest::mouseClick(&widget, Qt::LeftButton);
        QCOMPARE(m_reports, QStringList({report, report}));
        QCOMPARE(m_senders.value(0), &widget);
    }

    // A component's handler fails inside Qt's own click handling: the error is reported and the
    // button goes on working.
    void componentHandlerErrorKeepsTheComponentWorking()
    {
        QWidget window;
        window.resize(100, 50);
        auto *button = new TExplorerButton(&window);
        button->setCaption(QStringLiteral("Go"));
        button->resize(60, 24);
        button->OnClick = [](QObject *) { throw EOverflow(); };
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_reports, QStringList(2, QStringLiteral("math: Floating point overflow")));
        // Reported where the handler is called: nothing is left to propagate.
        raiseNotifyEvent([](QObject *) { throw std::runtime_error("direct"); }, &window);
        QCOMPARE(m_reports.value(2), QStringLiteral("direct"));
        QCOMPARE(m_senders.value(0), button);
        QVERIFY(!button->isDown());
    }

    void abortIsDroppedSilently()
    {
        QTimer::singleShot(0, Application, [] { throw EAbort(); });
        bool later = false;
        QTimer::singleShot(20, Application, [&later] { later = true; });
        QTRY_VERIFY(later);
        QVERIFY(m_reports.isEmpty());
    }

    void failingHandlerDoesNotLeaveTheLoop()
    {
        m_reporter.reset();
        QObject failing;
        connect(Application, &TApplication::exceptionRaised, &failing,
                [](QObject *, std::exception_ptr) { throw std::logic_error("handler failed"); });
        // ... and leaves a trace.
        QTest::ignoreMessage(QtCriticalMsg, "The error handler failed: handler failed");
        QTimer::singleShot(0, Application, [] { throw std::runtime_error("first"); });
        bool later = false;
        QTimer::singleShot(20, Application, [&later] { later = true; });
        QTRY_VERIFY(later);
    }

    // The receiver's context is gone: so is its connection, and the plain message shows instead.
    void withoutReceiverAPlainMessageShows()
    {
        m_reporter.reset();
        QString shownText;
        whenModalShows([&shownText](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                shownText = box->text();
            modal->close();
        });
        QTimer::singleShot(0, Application, [] { throw std::runtime_error("no handler here"); });
        QTRY_COMPARE(shownText, QStringLiteral("no handler here"));
    }

    void titleNamesTheProgram()
    {
        Application->setTitle(QStringLiteral("A title"));
        QCOMPARE(Application->Title(), QStringLiteral("A title"));
        // A window's title stays its own caption.
        TForm form;
        form.setCaption(QStringLiteral("Print Preview"));
        form.show();
        QCOMPARE(form.windowHandle()->title(), QStringLiteral("Print Preview"));
    }

    void hintPauseIsTheTooltipDelay()
    {
        QCOMPARE(Application->HintPause(), 500);
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
        Application->setHintPause(0);
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 0);
    }

    // Buttons of the program show their caption only; so do the dialog buttons of its message
    // boxes, which the platform style would give a picture.
    void messageBoxButtonsHaveNoPicture()
    {
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
        QString family;
        bool pictured = true;
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                pictured = !box->button(QMessageBox::Ok)->icon().isNull();
                family = box->font().family();
                box->button(QMessageBox::Ok)->click();
            }
        });
        showInformation(QStringLiteral("text"));
        QVERIFY(!pictured);
        QCOMPARE(family, QStringLiteral("Arial"));
    }

    void activatedOncePerApplicationActivation()
    {
        int activations = 0;
        auto receiver = std::make_unique<QObject>();
        connect(Application, &TApplication::activated, receiver.get(),
                [&activations](QObject *sender) {
                    QCOMPARE(sender, Application);
                    ++activations;
                });
        sendApplicationState(Qt::ApplicationInactive);
        sendApplicationState(Qt::ApplicationActive);
        sendApplicationState(Qt::ApplicationActive);
        QCOMPARE(activations, 1);
        sendApplicationState(Qt::ApplicationInactive);
        sendApplicationState(Qt::ApplicationActive);
        QCOMPARE(activations, 2);

        // Once the receiver is gone it is not called.
        receiver.reset();
        sendApplicationState(Qt::ApplicationInactive);
        sendApplicationState(Qt::ApplicationActive);
        QCOMPARE(activations, 2);
    }

    void activeFormIsTheLastActiveWindow()
    {
        int ignored = 0;
        auto first = showForm(QStringLiteral("first"), &ignored);
        QVERIFY(QTest::qWaitForWindowActive(first.get()));
        QCOMPARE(Application->ActiveForm(), first.get());
        auto second = showForm(QStringLiteral("second"), &ignored);
        second->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(second.get()));
        QCOMPARE(Application->ActiveForm(), second.get());
        second->hide();
        QVERIFY(Application->ActiveForm() != second.get());
    }

    void formActivateAfterAnotherWindowOnly()
    {
        int activations = 0;
        auto form = showForm(QStringLiteral("main"), &activations);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(activations, 1);

        // The user switches to another program and back: the same window gets the focus again.
        sendApplicationState(Qt::ApplicationInactive);
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::activeWindow());
        sendApplicationState(Qt::ApplicationActive);
        QApplication::setActiveWindow(form.get());
        QCOMPARE(QApplication::activeWindow(), form.get());
        QCOMPARE(activations, 1);

        // A message box of the program held the focus in between.
        bool boxWasActive = false;
        whenModalShows([&boxWasActive](QWidget *modal) {
            QTRY_VERIFY(modal->isActiveWindow());
            boxWasActive = true;
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        showInformation(QStringLiteral("message"));
        QVERIFY(boxWasActive);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(activations, 2);

        // So did another form.
        int otherActivations = 0;
        auto other = showForm(QStringLiteral("other"), &otherActivations);
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(otherActivations, 1);
        QCOMPARE(activations, 3);
    }

    void showModalReturnsTheModalResult()
    {
        TForm form;
        form.resize(200, 100);
        whenModalShows([&form](QWidget *modal) {
            QCOMPARE(modal, &form);
            form.setModalResult(2);
        });
        QCOMPARE(form.ShowModal(), 2);
        QVERIFY(!form.isVisible());

        whenModalShows([](QWidget *modal) { modal->close(); });
        QCOMPARE(form.ShowModal(), 0);
    }
};

#if defined(__SANITIZE_ADDRESS__)
// The mouse-press case throws through Qt's event delivery, which is built without exception
// support: its frames never destroy their copy of the mouse event nor release a QPointer's
// reference count. Those allocations stay with Qt; only this test throws that way on purpose
// (components report their handlers' errors where they call them). The slow unwinder gives the
// full stacks these suppressions match.
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>

extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QSinglePointEvent::QSinglePointEvent\n"
           "leak:QWidgetPrivate::createTLSysExtra\n";
}
#endif

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
