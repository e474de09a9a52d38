/*
 * Tests TUrlLabel, a clickable label: a left click opens its URL and calls OnClick, a right click
 * or a disabled label opens nothing, and its context menu copies the caption. UrlReceiver is
 * registered as the QDesktopServices handler for https and mailto for the whole test case, so
 * opened URLs are recorded in its list instead of reaching the desktop. Each test gets a fresh,
 * shown label and an empty list. Windows left open, such as a context menu, are closed before the
 * label is destroyed.
 */
#include "urllabel.h"
#include "watchdog.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QTest>
#include <QUrl>

#include <memory>

// Stands in for the system's URL handler.
class UrlReceiver : public QObject
{
    Q_OBJECT

public:
    // Holds the URLs in the order they were handed to open.
    QList<QUrl> opened;

public slots:
    // It is a slot because setUrlHandler calls the handler by method name.
    void open(const QUrl &url) { opened.append(url); }
};

class TestUrlLabel : public WatchedTest
{
    Q_OBJECT

    UrlReceiver m_receiver;
    std::unique_ptr<TUrlLabel> m_label;

private slots:
    void initTestCase()
    {
        // Both schemes the tests use are routed to the receiver. Any other scheme would still go
        // to the desktop.
        for (const QString &scheme : {QStringLiteral("https"), QStringLiteral("mailto")})
            QDesktopServices::setUrlHandler(scheme, &m_receiver, "open");
    }

    void cleanupTestCase()
    {
        for (const QString &scheme : {QStringLiteral("https"), QStringLiteral("mailto")})
            QDesktopServices::unsetUrlHandler(scheme);
    }

protected:
    void initTest() override
    {
        m_receiver.opened.clear();
        m_label = std::make_unique<TUrlLabel>();
        // The caption is what Copy puts on the clipboard and the URL is what a click opens.
        // Keeping them different lets each be checked on its own.
        m_label->setCaption(QStringLiteral("www.quindle.example"));
        m_label->setUrl(QStringLiteral("https://www.quindle.example/"));
        m_label->resize(148, 14);
        m_label->show();
        QVERIFY(QTest::qWaitForWindowActive(m_label.get()));
    }

    void cleanupTest() override
    {
        // Closing leftover windows first keeps a context menu from outliving the label it belongs
        // to.
        Watchdog::closeStrayWindows();
        m_label.reset();
    }

private slots:
    void leftClickOpensTheUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("web") << QStringLiteral("https://www.quindle.example/");
        QTest::newRow("mail") << QStringLiteral("mailto:info@quindle.example");
    }

    void leftClickOpensTheUrl()
    {
        QFETCH(QString, url);
        m_label->setUrl(url);
        int clicks = 0;
        m_label->OnClick = [&](QObject *) { ++clicks; };
        QTest::mouseClick(m_label.get(), Qt::LeftButton);
        // Exactly one URL, equal to the one set, must reach the handler.
        QCOMPARE(m_receiver.opened, QList<QUrl>{QUrl(url)});
        QCOMPARE(clicks, 1);
    }

    void disabledOrRightClickOpensNothing()
    {
        QTest::mouseClick(m_label.get(), Qt::RightButton);
        // Closes any menu the right click opened before the next click is sent.
        Watchdog::closeStrayWindows();
        m_label->setEnabled(false);
        QTest::mouseClick(m_label.get(), Qt::LeftButton);
        QVERIFY(m_receiver.opened.isEmpty());
    }

    void showsTheHandPointer() { QCOMPARE(m_label->cursor().shape(), Qt::PointingHandCursor); }

    void contextMenuCopiesTheCaption()
    {
        // A known clipboard text is set first, so a Copy that does nothing would fail the check.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                m_label->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(m_label.get(), &event);
        // QTRY keeps processing events until the menu becomes the active popup or the wait runs
        // out.
        QTRY_COMPARE(QApplication::activePopupWidget(), m_label->contextMenu());
        const QList<QAction *> actions = m_label->contextMenu()->actions();
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions[0]->text(), QStringLiteral("Copy"));
        actions[0]->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("www.quindle.example"));
        // Copying must not also open the URL.
        QVERIFY(m_receiver.opened.isEmpty());
    }
};

QTEST_MAIN(TestUrlLabel)
#include "tst_urllabel.moc"
