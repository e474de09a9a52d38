// The preview window in-process, on fake pages of one, two or three pages: its look, the zoom
// buttons, the paging keys, arrow scrolling, closing and showing again, Save PDF, Print and
// its failure.

#include "Preview.h"
#include "application.h"
#include "explorerbutton.h"
#include "fakepages.h"
#include "label.h"
#include "messageboxcatcher.h"
#include "panel.h"
#include "qrpreview.h"
#include "watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

using ZoomMode = report::TQRPreview::ZoomMode;

// Gives each test a fresh TFmPreview and error collector in initTest and tears both down in
// cleanupTest. Tests open the window on a FakePages object that lives in the test function and
// then drive it with real key and mouse events. Helpers that use QVERIFY return only from
// themselves on failure.
class TestFmPreview : public WatchedTest
{
    Q_OBJECT

    std::unique_ptr<TFmPreview> m_window;
    // Messages of the exceptions the application reported through exceptionRaised during the
    // current test. It is cleared in initTest, and the printing and saving tests compare it.
    QStringList m_errors;
    // Records the reported errors while it exists.
    std::unique_ptr<QObject> m_errorReceiver;

    // Dereferences m_window without a check, so it is usable only between initTest and
    // cleanupTest.
    TFmPreview &w() { return *m_window; }

    // Shows the window without a modal loop, as the test drives it from outside.
    void open(const report::PageSource &pages)
    {
        // The window gets the pages by address. cleanupTest sets it back to null before the window
        // is destroyed.
        w().QRPreview1->setPages(&pages);
        w().show();
        // Waiting until the window is active makes focused() return one of its widgets, so press()
        // reaches this window.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // This may be null when no widget of the application has the focus; press() checks for that.
    static QWidget *focused() { return QApplication::focusWidget(); }

    // A key as the keyboard sends it: to the control that has the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sending to the focus widget lets the key take the same route as a typed one, through
        // shortcuts, accelerators and the window's key handling.
        QWidget *target = focused();
        QVERIFY(target);
        // The data columns hold keys as int, hence the cast back to Qt::Key.
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    // page is 1-based. For example, checkPaging(2, 3, true, true) expects "Page 2 of 3" with both
    // Prev and Next enabled.
    void checkPaging(int page, int pageCount, bool previous, bool next)
    {
        QCOMPARE(w().QRPreview1->PageNumber(), page);
        QCOMPARE(w().Label1->Caption(), QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
        QCOMPARE(w().bbPrev->isEnabled(), previous);
        QCOMPARE(w().bbNext->isEnabled(), next);
    }

    // The arguments follow the toolbar's order: Zoom Out, Page Width, Zoom In.
    void checkZoomButtons(bool out, bool width, bool in)
    {
        QCOMPARE(w().bbZoomOut->isEnabled(), out);
        QCOMPARE(w().bbZoomW->isEnabled(), width);
        QCOMPARE(w().bbZoomIn->isEnabled(), in);
    }

protected:
    // A new receiver each test ties the connection's lifetime to it, so resetting it in
    // cleanupTest disconnects the lambda that captures this.
    void initTest() override
    {
        m_errors.clear();
        m_errorReceiver = std::make_unique<QObject>();
        connect(Application, &TApplication::exceptionRaised, m_errorReceiver.get(),
                [this](QObject *, std::exception_ptr error) {
                    // Rethrowing the exception_ptr is the only way to read the message. Only
                    // exceptions derived from std::exception are caught and recorded here.
                    try {
                        std::rethrow_exception(error);
                    } catch (const std::exception &e) {
                        m_errors << QString::fromUtf8(e.what());
                    }
                });
        // The window is built after the receiver is connected.
        m_window = std::make_unique<TFmPreview>();
    }

    // The pages pointer is cleared first because the FakePages object belonged to the test
    // function, which has already returned.
    void cleanupTest() override
    {
        if (m_window)
            m_window->QRPreview1->setPages(nullptr);
        m_window.reset();
        m_errorReceiver.reset();
        // Every test must end with no override cursor. Printing sets the wait cursor, so this
        // catches a print path that fails to restore it.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

private slots:
    // Checks the layout once before showing and again after opening on two pages. Before showing,
    // the paging controls read "Page 1 of 1" with Next enabled.
    void lookAndControls()
    {
        // The global FmPreview must point at the window this test created.
        QCOMPARE(FmPreview, m_window.get());
        QCOMPARE(w().Caption(), QStringLiteral("Print Preview"));
        const Qt::WindowFlags flags = w().windowFlags();
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w().palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(w().font().family(), QStringLiteral("Arial"));
        QCOMPARE(w().font().pixelSize(), 12);

        // caption keeps the & accelerator marker, geometry is in Panel1's coordinates, and picture
        // is the icon's side in pixels.
        struct Button
        {
            TExplorerButton *button;
            const char *caption;
            QRect geometry;
            int picture;
        };
        // The zoom buttons are 93 wide and touch: 11+93=104 and 104+93=197. Save PDF starts 10
        // pixels after 290. Print and Close are 66 wide, and 497+66=563 leaves one pixel before
        // 564. These are the positions before the window is maximised.
        for (const Button &b : {Button{w().bbZoomOut, " Zoom &Out", {11, 3, 93, 24}, 16},
                                Button{w().bbZoomW, " Page &Width", {104, 3, 93, 24}, 16},
                                Button{w().bbZoomIn, " Zoom &In", {197, 3, 93, 24}, 16},
                                Button{w().bbSavePdf, " &Save PDF", {300, 3, 93, 24}, 16},
                                Button{w().bbPrint, " Prin&t", {497, 3, 66, 24}, 20},
                                Button{w().bbClose, " &Close", {564, 3, 66, 24}, 18}}) {
            QCOMPARE(b.button->Caption(), QString::fromLatin1(b.caption));
            QCOMPARE(b.button->geometry(), b.geometry);
            QCOMPARE(b.button->iconSize(), QSize(b.picture, b.picture));
            QVERIFY(!b.button->Picture().isNull());
            QCOMPARE(b.button->parentWidget(), w().Panel1);
        }
        QCOMPARE(w().bbSavePdf->accessibleName(), QStringLiteral("Save PDF"));
        QCOMPARE(w().Label1->Caption(), QStringLiteral("Page 1 of 1"));
        QCOMPARE(w().bbPrev->text(), QStringLiteral("Pre&v Page"));
        QCOMPARE(w().bbNext->text(), QStringLiteral("&Next Page"));
        QVERIFY(!w().bbPrev->isEnabled());
        QVERIFY(w().bbNext->isEnabled());

        FakePages pages(2);
        open(pages);
        // Once shown, Panel1 is a 30-pixel strip across the top and the preview fills the rest of
        // the window's height.
        QCOMPARE(w().Panel1->geometry(), QRect(0, 0, w().width(), 30));
        QCOMPARE(w().QRPreview1->geometry(), QRect(0, 30, w().width(), w().height() - 30));
        // The label and page buttons exist but stay hidden. Paging is done with keys only.
        for (QWidget *hidden :
             {static_cast<QWidget *>(w().Label1), static_cast<QWidget *>(w().bbPrev),
              static_cast<QWidget *>(w().bbNext)})
            QVERIFY(!hidden->isVisible());
        // The preview takes the focus, so arrow and paging keys go to it first.
        QCOMPARE(focused(), w().QRPreview1);
    }

    // The offscreen screen has no task bar: the window is maximised and Close and Print move to
    // the right end of the toolbar.
    void activationMaximisesWithoutATaskBar()
    {
        FakePages pages(1);
        open(pages);
        QTRY_VERIFY(w().isMaximized());
        QTRY_COMPARE(w().frameGeometry().width(), w().screen()->availableGeometry().width());
        const int width = w().frameGeometry().width();
        // The right-hand buttons follow the window width. For example, a width of 1024 puts Close
        // at 948 and Print at 880. QTRY waits because maximising and the relayout arrive after the
        // window is shown.
        QTRY_COMPARE(w().bbClose->x(), width - 76);
        QCOMPARE(w().bbPrint->x(), width - 144);
    }

    // A fresh showing is at 100 percent, which is what Zoom In sets, so Zoom In is the only
    // disabled zoom button.
    void showingStartsAtActualSize()
    {
        FakePages pages(2);
        open(pages);
        QCOMPARE(w().QRPreview1->zoomMode(), ZoomMode::Percent);
        QCOMPARE(w().QRPreview1->Zoom(), 100);
        checkZoomButtons(true, true, false);
        checkPaging(1, 2, false, true);
    }

    // Each row names a button, the mode it must set and the expected enabled state of Out, Width
    // and In. The button just used is the one disabled.
    void zoomButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("out");
        QTest::addColumn<bool>("width");
        QTest::addColumn<bool>("in");
        QTest::newRow("Zoom Out") << "bbZoomOut" << int(ZoomMode::WholePage) << false << true
                                  << true;
        QTest::newRow("Page Width")
            << "bbZoomW" << int(ZoomMode::PageWidth) << true << false << true;
        QTest::newRow("Zoom In") << "bbZoomIn" << int(ZoomMode::Percent) << true << true << false;
    }

    // The starting mode is always one the tested button does not set, so the button's effect is
    // visible.
    void zoomButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, mode);
        QFETCH(bool, out);
        QFETCH(bool, width);
        QFETCH(bool, in);
        FakePages pages(1);
        open(pages);
        // Start from another zoom than the one the button sets, scrolled away from the corner.
        if (button == QLatin1String("bbZoomOut"))
            w().bbZoomW->click();
        else
            w().bbZoomOut->click();
        // A zoom of 150 and a vertical offset of 80 make the click prove that it resets both, not
        // merely that it finds them already right.
        w().QRPreview1->setZoom(150);
        w().QRPreview1->setVertPosition(80);

        // Maps the data row's name to the widget. Any name other than the first two means Zoom In.
        TExplorerButton *target = button == QLatin1String("bbZoomOut") ? w().bbZoomOut
                                  : button == QLatin1String("bbZoomW") ? w().bbZoomW
                                                                       : w().bbZoomIn;
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(int(w().QRPreview1->zoomMode()), mode);
        checkZoomButtons(out, width, in);
        // Each zoom button returns the view to the top of the page.
        QCOMPARE(w().QRPreview1->VertPosition(), 0);
        const QSize view = w().QRPreview1->maximumViewportSize();
        // Whole-page zoom is computed from the viewport's maximum size and FakePages' default size
        // of 767 by 1097. The zoom number is not checked in Page Width mode.
        if (mode == int(ZoomMode::WholePage))
            QCOMPARE(w().QRPreview1->Zoom(), report::wholePageZoom(QSizeF(view), {767, 1097}));
        else if (mode == int(ZoomMode::Percent))
            QCOMPARE(w().QRPreview1->Zoom(), 100);
    }

    // An accelerator clicks its button the way a click looks: pressed for a moment, then
    // released; the checks wait for the release.
    void acceleratorsOfEnabledButtonsOnly()
    {
        FakePages pages(1);
        open(pages);
        press(Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(w().QRPreview1->zoomMode(), ZoomMode::WholePage);
        checkZoomButtons(false, true, true);
        press(Qt::Key_W, Qt::AltModifier);
        QTRY_COMPARE(w().QRPreview1->zoomMode(), ZoomMode::PageWidth);
        checkZoomButtons(true, false, true);
        press(Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(w().QRPreview1->zoomMode(), ZoomMode::Percent);
        checkZoomButtons(true, true, false);

        // Zoom In is disabled now: its accelerator does not even press it. Alt+W's click comes
        // after any click Alt+I could have started, and by then Zoom In has not been clicked.
        int zoomInClicks = 0;
        // Counts clicks on the disabled Zoom In button. Its accelerator must not start one.
        connect(w().bbZoomIn, &QAbstractButton::clicked, this, [&] { ++zoomInClicks; });
        press(Qt::Key_I, Qt::AltModifier);
        // isDown is checked at once, since a started click would show the button pressed right
        // away.
        QVERIFY(!w().bbZoomIn->isDown());
        press(Qt::Key_W, Qt::AltModifier);
        QTRY_COMPARE(w().QRPreview1->zoomMode(), ZoomMode::PageWidth);
        QCOMPARE(zoomInClicks, 0);

        // The hidden page buttons' letters do nothing either.
        FakePages two(2);
        // The window is closed and reopened on two pages, so the page buttons exist but are
        // hidden.
        w().close();
        open(two);
        int pageButtonClicks = 0;
        for (QPushButton *button : {w().bbPrev, w().bbNext})
            connect(button, &QAbstractButton::clicked, this, [&] { ++pageButtonClicks; });
        // Alt+O goes last. Waiting for its WholePage mode means any click that Alt+N or Alt+V
        // could have started would already have counted.
        press(Qt::Key_N, Qt::AltModifier);
        press(Qt::Key_V, Qt::AltModifier);
        press(Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(w().QRPreview1->zoomMode(), ZoomMode::WholePage);
        QCOMPARE(pageButtonClicks, 0);
        checkPaging(1, 2, false, true);
    }

    // startPage and page are 1-based. Ctrl alone with PgDn or PgUp jumps to the last or first
    // page, like End and Home. Other modifier sets, including Ctrl+Shift and Ctrl+Alt, move one
    // page. Moves stop at both ends.
    void pagingKeys_data()
    {
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("page");

        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        const Qt::KeyboardModifiers alt = Qt::AltModifier;
        const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;

        // One page: no key changes anything.
        for (int key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End}) {
            for (Qt::KeyboardModifiers m : {none, ctrl, shift}) {
                // The key code and modifiers in hex make each of the 12 one-page row names unique.
                QTest::addRow("1 page: key %x mods %x", key, int(m)) << 1 << 1 << key << m << 1;
            }
        }

        // Two pages, on page 1.
        QTest::newRow("2: PgDn") << 2 << 1 << int(Qt::Key_PageDown) << none << 2;
        QTest::newRow("2: End") << 2 << 1 << int(Qt::Key_End) << none << 2;
        QTest::newRow("2: Ctrl+PgDn") << 2 << 1 << int(Qt::Key_PageDown) << ctrl << 2;
        QTest::newRow("2: Ctrl+Shift+PgDn") << 2 << 1 << int(Qt::Key_PageDown) << ctrlShift << 2;
        QTest::newRow("2: Alt+PgDn") << 2 << 1 << int(Qt::Key_PageDown) << alt << 2;
        QTest::newRow("2: Shift+End") << 2 << 1 << int(Qt::Key_End) << shift << 2;
        QTest::newRow("2: PgUp on 1") << 2 << 1 << int(Qt::Key_PageUp) << none << 1;
        QTest::newRow("2: Home on 1") << 2 << 1 << int(Qt::Key_Home) << none << 1;
        QTest::newRow("2: Ctrl+PgUp on 1") << 2 << 1 << int(Qt::Key_PageUp) << ctrl << 1;
        // Two pages, on page 2.
        QTest::newRow("2: PgUp on 2") << 2 << 2 << int(Qt::Key_PageUp) << none << 1;
        QTest::newRow("2: Home on 2") << 2 << 2 << int(Qt::Key_Home) << none << 1;
        QTest::newRow("2: Ctrl+PgUp on 2") << 2 << 2 << int(Qt::Key_PageUp) << ctrl << 1;
        QTest::newRow("2: PgDn on 2") << 2 << 2 << int(Qt::Key_PageDown) << none << 2;
        QTest::newRow("2: End on 2") << 2 << 2 << int(Qt::Key_End) << none << 2;
        QTest::newRow("2: Ctrl+PgDn on 2") << 2 << 2 << int(Qt::Key_PageDown) << ctrl << 2;

        // Three pages tell "last page" from "next page", "Ctrl alone" from other sets.
        QTest::newRow("3: End") << 3 << 1 << int(Qt::Key_End) << none << 3;
        QTest::newRow("3: Ctrl+PgDn") << 3 << 1 << int(Qt::Key_PageDown) << ctrl << 3;
        QTest::newRow("3: PgDn") << 3 << 1 << int(Qt::Key_PageDown) << none << 2;
        QTest::newRow("3: Ctrl+Shift+PgDn") << 3 << 1 << int(Qt::Key_PageDown) << ctrlShift << 2;
        QTest::newRow("3: Ctrl+Alt+PgDn") << 3 << 1 << int(Qt::Key_PageDown) << ctrlAlt << 2;
        QTest::newRow("3: PgDn on 2") << 3 << 2 << int(Qt::Key_PageDown) << none << 3;
        QTest::newRow("3: Home on 3") << 3 << 3 << int(Qt::Key_Home) << none << 1;
        QTest::newRow("3: Ctrl+PgUp on 3") << 3 << 3 << int(Qt::Key_PageUp) << ctrl << 1;
        QTest::newRow("3: PgUp on 3") << 3 << 3 << int(Qt::Key_PageUp) << none << 2;
        QTest::newRow("3: Ctrl+Shift+PgUp on 3") << 3 << 3 << int(Qt::Key_PageUp) << ctrlShift << 2;
        QTest::newRow("3: Home on 2") << 3 << 2 << int(Qt::Key_Home) << none << 1;
        QTest::newRow("3: End on 2") << 3 << 2 << int(Qt::Key_End) << none << 3;
    }

    void pagingKeys()
    {
        QFETCH(int, pageCount);
        QFETCH(int, startPage);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, page);
        // The pages are made larger than the viewport at 100 percent, so that the offsets 60 and
        // 70 can be held.
        FakePages pages(pageCount, {1500, 2000});
        open(pages);
        checkPaging(1, pageCount, false, pageCount != 1);
        // Each PageDown moves one page. For example, a start page of 3 takes two presses.
        for (int p = 1; p < startPage; ++p)
            press(Qt::Key_PageDown);
        QCOMPARE(w().QRPreview1->PageNumber(), startPage);
        w().QRPreview1->setHorzPosition(60);
        w().QRPreview1->setVertPosition(70);
        QWidget *focusBefore = focused();

        press(key, modifiers);
        checkPaging(page, pageCount, page > 1, page < pageCount);
        // Paging must not move the focus away from the control that had it.
        QCOMPARE(focused(), focusBefore);
        // A new page shows from its top-left corner; the same page stays where it was.
        const bool moved = page != startPage;
        QCOMPARE(w().QRPreview1->HorzPosition(), moved ? 0 : 60);
        QCOMPARE(w().QRPreview1->VertPosition(), moved ? 0 : 70);
        // lastDrawn is the 0-based index of the page painted last. QTRY waits for the repaint,
        // which comes after the key.
        QTRY_COMPARE(pages.lastDrawn, page - 1);
    }

    // The page keys reach the window's handler also when no control has the focus, and when
    // they are sent to the window itself; each key acts once.
    void pagingKeysWithTheFocusOnTheWindow()
    {
        FakePages pages(3);
        open(pages);
        QCOMPARE(focused(), w().QRPreview1);
        // Keys sent straight to the window, bypassing the focus widget, must act once each. Escape
        // closes the window.
        QTest::keyClick(m_window.get(), Qt::Key_PageDown);
        checkPaging(2, 3, true, true);
        QTest::keyClick(m_window.get(), Qt::Key_PageUp);
        checkPaging(1, 3, false, true);
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QVERIFY(!w().isVisible());

        open(pages);
        // With the preview's focus cleared and the window focused, focusWidget is the window
        // itself, so press() targets it.
        w().QRPreview1->clearFocus();
        w().setFocus();
        QCOMPARE(focused(), m_window.get());
        press(Qt::Key_PageDown);
        checkPaging(2, 3, true, true);
        press(Qt::Key_Home);
        checkPaging(1, 3, false, true);
    }

    void arrowsScrollFiftyPixelsWithinTheRange()
    {
        // The page is larger than the viewport, so both scroll bars have room to move.
        FakePages pages(1, {1500, 2000});
        open(pages);
        report::TQRPreview *view = w().QRPreview1;
        // Left and Up at the start are held at 0, not taken below it.
        press(Qt::Key_Left);
        press(Qt::Key_Up);
        QCOMPARE(view->HorzPosition(), 0);
        QCOMPARE(view->VertPosition(), 0);
        press(Qt::Key_Down);
        // Plain Down and Shift+Down each add 50: 0+50+50=100.
        press(Qt::Key_Down, Qt::ShiftModifier); // the modifiers do not matter
        QCOMPARE(view->VertPosition(), 100);
        press(Qt::Key_Right);
        QCOMPARE(view->HorzPosition(), 50);
        press(Qt::Key_Up);
        QCOMPARE(view->VertPosition(), 50);

        // The same 50 pixels at another zoom.
        view->setZoom(150);
        press(Qt::Key_Down);
        QCOMPARE(view->VertPosition(), 50);

        const int maxH = view->horizontalScrollBar()->maximum();
        QVERIFY(maxH > 0);
        // Presses until at least 50 pixels past the maximum from any start. For example, maxH=730
        // gives i from 0 to 15, 16 presses, 800 pixels.
        for (int i = 0; i * 50 <= maxH + 50; ++i)
            press(Qt::Key_Right);
        QCOMPARE(view->HorzPosition(), maxH);
        press(Qt::Key_Right);
        QCOMPARE(view->HorzPosition(), maxH);
        press(Qt::Key_Left);
        // The position is held at exactly maxH, so one Left lands 50 below it.
        QCOMPARE(view->HorzPosition(), maxH - 50);
    }

    // State: page 2 of 2, scrolled, whole page zoom. Action: close, then show again.
    // Expected: page 1 at 0/0 right after closing; the new showing at 100 % with Zoom In
    // disabled.
    void closeAndShowAgainStartsOver()
    {
        FakePages pages(2, {1500, 2000});
        open(pages);
        press(Qt::Key_PageDown);
        press(Qt::Key_Down);
        press(Qt::Key_Right);
        QCOMPARE(w().QRPreview1->VertPosition(), 50);
        // Zooming to the whole page would leave nothing to scroll. The test sets 150 after it, so
        // the later arrows move the view.
        QTest::mouseClick(w().bbZoomOut, Qt::LeftButton);
        w().QRPreview1->setZoom(150); // scrollable again
        press(Qt::Key_Down);
        press(Qt::Key_Right);

        QTest::mouseClick(w().bbClose, Qt::LeftButton);
        QVERIFY(!w().isVisible());
        // The reset happens on closing already, before any new showing.
        QCOMPARE(w().QRPreview1->PageNumber(), 1);
        QVERIFY(!w().bbPrev->isEnabled());
        QCOMPARE(w().QRPreview1->HorzPosition(), 0);
        QCOMPARE(w().QRPreview1->VertPosition(), 0);

        open(pages);
        checkPaging(1, 2, false, true);
        QCOMPARE(w().QRPreview1->Zoom(), 100);
        QCOMPARE(w().QRPreview1->zoomMode(), ZoomMode::Percent);
        checkZoomButtons(true, true, false);
        QCOMPARE(w().QRPreview1->HorzPosition(), 0);
        QCOMPARE(w().QRPreview1->VertPosition(), 0);
    }

    void closeBoxAndEscapeAndAltCClose_data()
    {
        // way selects the close route: 0 calls close(), 1 presses Escape, 2 presses Alt+C.
        QTest::addColumn<int>("way");
        QTest::newRow("close box") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("Alt+C") << 2;
    }

    void closeBoxAndEscapeAndAltCClose()
    {
        QFETCH(int, way);
        FakePages pages(2);
        open(pages);
        // End moves to page 2, so the reset to page 1 on closing is visible.
        press(Qt::Key_End);
        if (way == 0)
            w().close(); // what the close box and the system menu do
        else if (way == 1)
            press(Qt::Key_Escape);
        else
            press(Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!w().isVisible());
        QCOMPARE(w().QRPreview1->PageNumber(), 1);
        QVERIFY(!w().bbPrev->isEnabled());
        // None of the close routes may print.
        QCOMPARE(pages.printCalls, 0);
    }

    // The modal showing returns when the window closes and lets go of the pages.
    void showPagesIsModalAndLetsGo()
    {
        FakePages pages(2);
        bool sawPages = false;
        // The callback runs inside ShowPages' modal loop. It checks that the pages are attached,
        // pages down, then closes with Alt+C, which ends the loop.
        whenModalShows([&](QWidget *modal) {
            QCOMPARE(modal, m_window.get());
            sawPages = w().QRPreview1->Pages() == &pages;
            press(Qt::Key_PageDown);
            press(Qt::Key_C, Qt::AltModifier);
        });
        w().ShowPages(&pages);
        QVERIFY(sawPages);
        QVERIFY(!w().isVisible());
        // After the modal loop returns, the preview holds no pages and is back on page 1.
        QCOMPARE(w().QRPreview1->Pages(), nullptr);
        QCOMPARE(w().QRPreview1->PageNumber(), 1);
    }

    void printShowsTheHourglassAndCloses_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("Alt+T") << true;
    }

    void printShowsTheHourglassAndCloses()
    {
        QFETCH(bool, byKey);
        FakePages pages(2);
        open(pages);
        // Starting from page 2 makes the reset to page 1 after printing observable.
        press(Qt::Key_PageDown);
        if (byKey)
            press(Qt::Key_T, Qt::AltModifier);
        else
            QTest::mouseClick(w().bbPrint, Qt::LeftButton);
        // QTRY covers Alt+T, whose click is completed only after the button's brief pressed state.
        QTRY_COMPARE(pages.printCalls, 1);
        // The cursor is sampled inside print(), so this shows the wait cursor was set while
        // printing.
        QCOMPARE(pages.cursorWhilePrinting, Qt::WaitCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(!w().isVisible());
        QCOMPARE(w().QRPreview1->PageNumber(), 1);
        QVERIFY(m_errors.isEmpty());
    }

    // State: a printer that fails. Action: Print. Expected: the error goes to the application's
    // handler, the cursor is back, the window stays open on the page it showed.
    void printFailureKeepsTheWindowOpen()
    {
        FakePages pages(2);
        pages.failure = [] { throw std::runtime_error("printer on fire"); };
        open(pages);
        press(Qt::Key_PageDown);
        QTest::mouseClick(w().bbPrint, Qt::LeftButton);
        // The mouse click is handled at once, so plain comparisons hold here without waiting.
        QCOMPARE(pages.printCalls, 1);
        QCOMPARE(pages.cursorWhilePrinting, Qt::WaitCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // The printer's exception reaches the application's handler exactly once, with its own
        // message.
        QCOMPARE(m_errors, QStringList{QStringLiteral("printer on fire")});
        QVERIFY(w().isVisible());
        // The window still shows page 2, unlike after a successful print.
        checkPaging(2, 2, true, false);

        // The window goes on working: a second try that succeeds closes it.
        pages.failure = nullptr;
        press(Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(pages.printCalls, 2);
        QVERIFY(!w().isVisible());
    }

    // Alt+S: the save dialog proposes the file in Documents; the name typed gets ".pdf", the
    // pages are written there and the window stays open on the page it showed. A failure is
    // reported with the file's name and the reason, and the window stays open as well.
    void savePdfKeepsTheWindowOpen()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        // HOME is redirected so the proposed Documents folder is the temporary one. The scope
        // guard restores it even when a check returns early.
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        const auto restoreHome = qScopeGuard([&] { qputenv("HOME", oldHome); });
        const QString documents = home.filePath(QStringLiteral("Documents"));

        FakePages pages(2);
        open(pages);
        press(Qt::Key_PageDown);
        QString proposed, title, filter;
        // The dialog callback records the title, filter and proposed file, then types a bare
        // "chart" and confirms with Return.
        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            filter = dialog->selectedNameFilter();
            proposed = dialog->selectedFiles().value(0);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("chart"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        press(Qt::Key_S, Qt::AltModifier);
        // The writer runs after the dialog closes, so the test waits for the write.
        QTRY_COMPARE(pages.pdfWrites, 1);
        QCOMPARE(title, QStringLiteral("Save PDF"));
        QCOMPARE(filter, QStringLiteral("PDF files (*.pdf)"));
        QCOMPARE(proposed, documents + QStringLiteral("/Ratewright Chart.pdf"));
        // The bare name typed was saved with ".pdf" added.
        QVERIFY(QFile::exists(documents + QStringLiteral("/chart.pdf")));
        QVERIFY(w().isVisible());
        checkPaging(2, 2, true, false);

        // A folder that does not exist.
        const QString missing = home.filePath(QStringLiteral("gone/chart.pdf"));
        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(missing);
            QTest::keyClick(name, Qt::Key_Return);
        });
        // Collects message boxes shown from here on; its texts, titles and icons are read below.
        MessageBoxCatcher boxes;
        QTest::mouseClick(w().bbSavePdf, Qt::LeftButton);
        QTRY_COMPARE(boxes.texts.size(), 1);
        // The message has the full path followed by ": ", and it ends with the reason.
        QVERIFY2(boxes.texts[0].contains(missing + QStringLiteral(": ")) &&
                     boxes.texts[0].endsWith(QStringLiteral(" does not exist")),
                 qPrintable(boxes.texts[0]));
        QCOMPARE(boxes.titles[0], QStringLiteral("Save PDF"));
        QCOMPARE(boxes.icons[0], QMessageBox::Warning);
        // A failed save must not create the missing folder.
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("gone"))));
        QVERIFY(w().isVisible());
        // This failure is shown in a message box and is not passed to the application's error
        // handler.
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(pages.printCalls, 0);
    }
};

int main(int argc, char **argv)
{
    // The application object must exist before any test runs, because initTest connects to the
    // global Application.
    TApplication application(argc, argv);
    TestFmPreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fmpreview.moc"
