// The about box in-process: opened from each of the main window's four About commands, placed
// over the main window, modal, its links, and made afresh and destroyed for every showing.

#include "About.h"
#include "FnpNumericEdit.h"
#include "Main.h"
#include "application.h"
#include "explorerbutton.h"
#include "image.h"
#include "label.h"
#include "panel.h"
#include "stringaligngrid.h"
#include "urllabel.h"
#include "watchdog.h"
#include "windowframe.h"

#include <QAction>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

#include <memory>
#include <stdexcept>

namespace {

// What a box saw of itself and of the main window while it was shown.
struct Showing
{
    QPointer<QWidget> box;
    QString caption;
    QSize size;
    QRect frame;
    bool modal = false;
};

// Records the URLs the desktop is asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

// A box whose showing fails; it tells when it is destroyed.
class FailingBox : public TForm
{
public:
    explicit FailingBox(bool *destroyed) : m_destroyed(destroyed) {}
    ~FailingBox() override { *m_destroyed = true; }
    void setVisible(bool visible) override
    {
        if (visible)
            throw std::runtime_error("cannot show");
        TForm::setVisible(visible);
    }

private:
    bool *m_destroyed;
};

int aboutBoxCount()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<TAboutBox *>(w) != nullptr;
    return count;
}

} // namespace

class AboutBoxTest : public WatchedTest
{
    Q_OBJECT

    std::unique_ptr<TfrmMain> m_window;

    void showMainWindowAt(const QPoint &position)
    {
        TfrmMain *w = m_window.get();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The window centres itself once its frame is known; place it only after that.
        QTRY_VERIFY_WITH_TIMEOUT(!frameCentringPending(w), 6000);
        w->move(position);
        QTRY_COMPARE(w->frameGeometry().topLeft(), position);
    }

    // Runs the command; when the box shows, `whileShown` runs in its modal loop and the box is
    // closed with its button.
    Showing openAbout(const std::function<void()> &command,
                      const std::function<void(TAboutBox *)> &whileShown = {})
    {
        Showing seen;
        whenModalShows([&seen, whileShown](QWidget *modal) {
            seen.box = modal;
            seen.caption = modal->windowTitle();
            seen.size = modal->size();
            seen.frame = modal->frameGeometry();
            seen.modal = QApplication::activeModalWidget() == modal &&
                         modal->windowModality() == Qt::ApplicationModal;
            auto *box = qobject_cast<TAboutBox *>(modal);
            if (!box) {
                modal->close();
                return;
            }
            if (whileShown)
                whileShown(box);
            QTest::mouseClick(box->BtnClose, Qt::LeftButton);
        });
        command();
        return seen;
    }

protected:
    void initTest() override
    {
        m_window = std::make_unique<TfrmMain>();
        m_window->CreateAboutBox = [] { return std::make_unique<TAboutBox>(); };
    }

    void cleanupTest() override { m_window.reset(); }

private slots:
    void centringTruncatesAndDoesNotClamp_data()
    {
        QTest::addColumn<QRect>("mainFrame");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("on the screen")
            << QRect(100, 50, 572, 412) << QSize(412, 268) << QPoint(180, 122);
        QTest::newRow("odd differences")
            << QRect(0, 0, 573, 413) << QSize(412, 268) << QPoint(80, 72);
        QTest::newRow("left of the screen")
            << QRect(-300, 20, 572, 412) << QSize(412, 268) << QPoint(-220, 92);
        QTest::newRow("beyond the right edge")
            << QRect(1900, 900, 572, 412) << QSize(412, 268) << QPoint(1980, 972);
        // A window smaller than the box: -11 div 2 is -5, not -6.
        QTest::newRow("box wider than the window")
            << QRect(10, 10, 401, 257) << QSize(412, 268) << QPoint(5, 5);
    }

    void centringTruncatesAndDoesNotClamp()
    {
        QFETCH(QRect, mainFrame);
        QFETCH(QSize, box);
        QFETCH(QPoint, expected);
        QCOMPARE(centredOver(mainFrame, box), expected);
    }

    // State: the main window shown and active, the focus moved to the term field.
    // Action: one of the four About commands; the box is closed with its button.
    // Expected: a modal about box of 412 x 268, centred over the main window, gone afterwards,
    // and the focus back in the loan field.
    void opensTheSameFromEachCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("toolbar button") << "btnHelp";
        QTest::newRow("maker's name") << "lblTitle";
        QTest::newRow("logo") << "Image1";
        QTest::newRow("context menu") << "mnuPopAbout";
    }

    void opensTheSameFromEachCommand()
    {
        QFETCH(QString, command);
        showMainWindowAt(QPoint(120, 80));
        TfrmMain *w = m_window.get();
        w->edtTerm->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->edtTerm));

        const Showing seen = openAbout([w, command] {
            if (command == QLatin1String("btnHelp"))
                QTest::mouseClick(w->btnHelp, Qt::LeftButton);
            else if (command == QLatin1String("lblTitle"))
                QTest::mouseClick(w->lblTitle, Qt::LeftButton);
            else if (command == QLatin1String("Image1"))
                QTest::mouseClick(w->Image1, Qt::LeftButton);
            else
                w->mnuPopAbout->trigger();
        });

        QCOMPARE(seen.caption, QStringLiteral("Compliments of Quindle Software"));
        QCOMPARE(seen.size, QSize(412, 268));
        QVERIFY(seen.modal);
        QCOMPARE(seen.frame.topLeft(), centredOver(w->frameGeometry(), seen.frame.size()));
        QVERIFY(seen.box.isNull());
        QCOMPARE(aboutBoxCount(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->edtLoan));
    }

    void centredWhereverTheMainWindowStands_data()
    {
        QTest::addColumn<QPoint>("mainAt");
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("middle") << QPoint(150, 120);
        QTest::newRow("partly left of the screen") << QPoint(-300, 40);
        QTest::newRow("partly above the screen") << QPoint(60, -150);
        QTest::newRow("partly beyond the right edge") << QPoint(600, 300);
    }

    void centredWhereverTheMainWindowStands()
    {
        QFETCH(QPoint, mainAt);
        showMainWindowAt(mainAt);
        TfrmMain *w = m_window.get();
        const QRect frame = w->frameGeometry();
        const Showing seen = openAbout([w] { w->btnHelpClick(w->btnHelp); });
        QCOMPARE(seen.frame.topLeft(), centredOver(frame, seen.frame.size()));
        QCOMPARE(seen.frame.center(), frame.center());
    }

    // State: the box is shown over the main window.
    // Action: keys typed at the main window, clicks on its About button and on the grid.
    // Expected: none of them reaches it; after the box closes the focus is in the loan field.
    void mainWindowTakesNoInputWhileOpen()
    {
        showMainWindowAt(QPoint(100, 100));
        TfrmMain *w = m_window.get();
        const QString loanBefore = w->edtLoan->text();
        int boxesWhileShown = 0;
        openAbout([w] { QTest::mouseClick(w->btnHelp, Qt::LeftButton); },
                  [w, &boxesWhileShown](TAboutBox *) {
                      QWindow *mainWindow = w->windowHandle();
                      QTest::keyClick(mainWindow, '9');
                      QTest::keyClick(mainWindow, Qt::Key_Tab);
                      const auto centreOf = [w](QWidget *child) {
                          return child->mapTo(w, child->rect().center());
                      };
                      QTest::mouseClick(mainWindow, Qt::LeftButton, {}, centreOf(w->btnHelp));
                      QTest::mouseClick(mainWindow, Qt::LeftButton, {}, centreOf(w->grdPayment));
                      QTest::qWait(50);
                      boxesWhileShown = aboutBoxCount();
                  });
        QCOMPARE(boxesWhileShown, 1);
        QCOMPARE(w->edtLoan->text(), loanBefore);
        QCOMPARE(PaymentTableCalculated, 0);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->edtLoan));
    }

    // State: a URL handler for https and mailto registered.
    // Action: a click on each of the box's links.
    // Expected: the handler gets the web address and the mailto address; the box stays open
    // and modal.
    void linksCallTheUrlHandlerAndLeaveTheBoxOpen()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        const auto unset = qScopeGuard([] {
            QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
            QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        });
        showMainWindowAt(QPoint(100, 100));
        TfrmMain *w = m_window.get();
        bool openAfterLinks = false;
        QString webCaption;
        openAbout([w] { w->btnHelpClick(w->btnHelp); },
                  [&](TAboutBox *box) {
                      webCaption = box->UrlLabel1->Caption();
                      QTest::mouseClick(box->UrlLabel1, Qt::LeftButton);
                      QTest::mouseClick(box->UrlLabel2, Qt::LeftButton);
                      QTest::qWait(50);
                      openAfterLinks = box->isVisible() && QApplication::activeModalWidget() == box;
                  });
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl(QStringLiteral("https://www.example.com/")),
                                            QUrl(QStringLiteral("mailto:quindle@example.com"))}));
        QCOMPARE(webCaption, w->UrlLabel1->Caption());
        QVERIFY(openAfterLinks);
    }

    // Action: the box opened and closed 100 times.
    // Expected: each showing has a box of its own, destroyed afterwards; the application holds
    // no more windows or objects than before.
    void destroyedAfterEachShowing()
    {
        showMainWindowAt(QPoint(100, 100));
        TfrmMain *w = m_window.get();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
        const qsizetype childrenBefore = qApp->children().size();
        QList<QPointer<QWidget>> boxes;
        for (int i = 0; i < 100; ++i) {
            const Showing seen = openAbout([w] { w->btnHelpClick(w->btnHelp); });
            QVERIFY(seen.modal);
            QVERIFY(seen.box.isNull());
            boxes << seen.box;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
        QCOMPARE(qApp->children().size(), childrenBefore);
    }

    // State: a box whose showing throws.
    // Action: the About button.
    // Expected: the box is destroyed and the error reaches the application's message.
    void destroyedWhenShowingFails()
    {
        showMainWindowAt(QPoint(100, 100));
        TfrmMain *w = m_window.get();
        bool destroyed = false;
        w->CreateAboutBox = [&destroyed] { return std::make_unique<FailingBox>(&destroyed); };
        QString message;
        whenModalShows([&message](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                modal->close();
                return;
            }
            message = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(w->btnHelp, Qt::LeftButton);
        QVERIFY(destroyed);
        QVERIFY2(message.contains(QStringLiteral("An unidentified error has occurred.")),
                 qPrintable(message));
        QCOMPARE(aboutBoxCount(), 0);
    }

    // The box as laid out: every part at its place, the links' addresses.
    void layout()
    {
        TAboutBox box;
        QCOMPARE(box.Panel1->geometry(), QRect(35, 8, 369, 220));
        QCOMPARE(box.Image3->geometry(), QRect(5, 12, 23, 170));
        QCOMPARE(box.Image1->geometry(), QRect(3, 122, 68, 93));
        QCOMPARE(box.BtnClose->geometry(), QRect(111, 235, 216, 29));
        QVERIFY(box.BtnClose->Caption().isEmpty());
        QVERIFY(box.BtnClose->Hint().isEmpty());
        QCOMPARE(box.Shape1->geometry(), QRect(11, 43, 346, 2));
        QCOMPARE(box.Shape1->palette().color(QPalette::Window), QColor(128, 0, 0));
        QCOMPARE(box.UrlLabel1->Url(), MakerWebAddress());
        QCOMPARE(box.UrlLabel2->Url(), QStringLiteral("mailto:") + box.UrlLabel2->Caption());
        QVERIFY(box.UrlLabel2->Caption().endsWith(QStringLiteral("@example.com")));
        QCOMPARE(box.palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        // Right-aligned lines keep their right edge, also where the font needs more room.
        for (const TLabel *label : {box.Label5, box.Label6, box.Label7, box.Label10})
            QCOMPARE(label->geometry().x() + label->geometry().width(), 356);
        QCOMPARE(box.Label3->geometry().x() + box.Label3->geometry().width(), 204);
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    AboutBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about.moc"
