/*
 * Exercises the flat picture button: clicks and the Alt accelerator, hints on a disabled button,
 * the icon-only mode, the greyed picture, and the bevel colours read from grabbed pixels. Each
 * test starts from `initTest`, which shows a 300 by 100 window holding one captioned button whose
 * `OnClick` counts into `m_clicks`. `addButton` adds more bare buttons with a red picture. Pixel
 * checks first call `movePointerAway`, so the hover bevel cannot change what is grabbed.
 */
#include "explorerbutton.h"
#include "watchdog.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace {

// A plain red square, so that the greyed form is easy to tell from the normal one.
QIcon redPicture()
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// Channels within 16 of each other count as grey. For example, (128, 128, 128) is grey and (255,
// 0, 0) is not.
bool isGrey(QColor c)
{
    return qAbs(c.red() - c.green()) < 16 && qAbs(c.green() - c.blue()) < 16;
}

} // namespace

class TestExplorerButton : public WatchedTest
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    TExplorerButton *m_button = nullptr;
    int m_clicks = 0;

    // Each new button sits at (0, 0), 25 by 24, and is shown at once, so it can be grabbed even
    // before its window appears.
    TExplorerButton *addButton()
    {
        auto *b = new TExplorerButton(m_window.get());
        b->setPicture(redPicture());
        b->resize(25, 24);
        b->show();
        return b;
    }

    // Real pointer moves through the window (the widget overload only sets the cursor position).
    void movePointer(QPoint windowPos) { QTest::mouseMove(m_window->windowHandle(), windowPos); }
    // A flat button shows its bevel under the pointer: pass over the button and leave it.
    void movePointerAway(QWidget *from)
    {
        movePointer(from->geometry().center());
        // (290, 90) lies inside the window but outside any button. Buttons sit at (0, 0) or (100,
        // 50) and reach at most (125, 74).
        movePointer(QPoint(290, 90));
        QVERIFY(!from->underMouse());
    }

protected:
    void initTest() override
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(300, 100);
        m_button = addButton();
        // The '&' makes Alt+G the accelerator. The resize widens the button from the 25 pixels set
        // by `addButton`.
        m_button->setCaption(QStringLiteral("&Go"));
        m_button->resize(80, 24);
        m_clicks = 0;
        m_button->OnClick = [this](QObject *sender) {
            QCOMPARE(sender, m_button);
            ++m_clicks;
        };
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanupTest() override
    {
        QToolTip::hideText();
        m_window.reset();
    }

private slots:
    void clickAndAcceleratorRaiseOnClick()
    {
        QTest::mouseClick(m_button, Qt::LeftButton);
        QCOMPARE(m_clicks, 1);
        // The accelerator's click arrives after the button is shown down, so the count is polled
        // rather than read at once.
        QTest::keyClick(m_window.get(), Qt::Key_G, Qt::AltModifier);
        QVERIFY(m_button->isDown()); // an accelerator's click shows the button down first
        QTRY_COMPARE(m_clicks, 2);
    }

    void disabledIgnoresClickAndAccelerator()
    {
        m_button->setEnabled(false);
        QTest::mouseClick(m_button, Qt::LeftButton);
        QTest::keyClick(m_window.get(), Qt::Key_G, Qt::AltModifier);
        // An accelerator that reached the button would have put it down at once.
        QVERIFY(!m_button->isDown());
        QCOMPARE(m_clicks, 0);
    }

    void hintReachesDisabledButton()
    {
        m_button->setHint(QStringLiteral("Print Preview"));
        m_button->setEnabled(false);
        // Sending the tooltip event directly tests the disabled button's handling without pointer
        // timing. The next test takes the real path with pointer moves.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), m_button->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(m_button, &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Print Preview"));
    }

    // The real road: the pointer rests on the disabled button until the hint shows.
    void hintShowsWhenPointerRestsOnDisabledButton()
    {
        m_button->setHint(QStringLiteral("Print Preview"));
        m_button->setEnabled(false);
        movePointerAway(m_button);
        movePointer(m_button->geometry().center());
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Print Preview"));
    }

    void iconOnlyHidesTheCaption()
    {
        TExplorerButton *bare = addButton();
        TExplorerButton *iconOnly = addButton();
        iconOnly->setCaption(QStringLiteral("Exit"));
        iconOnly->setIconOnly(true);
        QVERIFY(iconOnly->IconOnly());
        // With the caption hidden, the button must look and size exactly like one that never had a
        // caption. The pointer is moved off first so hover drawing cannot make the two images
        // differ.
        movePointerAway(iconOnly);
        QCOMPARE(iconOnly->grab().toImage(), bare->grab().toImage());
        QCOMPARE(iconOnly->sizeHint(), bare->sizeHint());

        iconOnly->setIconOnly(false);
        QVERIFY(iconOnly->grab().toImage() != bare->grab().toImage());
        QVERIFY(iconOnly->sizeHint().width() > bare->sizeHint().width());
    }

    void disabledPictureIsGreyed()
    {
        TExplorerButton *b = addButton();
        const QPoint centre(12, 12);
        // (12, 12) is the button's centre, inside the 20 by 20 red picture.
        QCOMPARE(QColor(b->grab().toImage().pixel(centre)), QColor(Qt::red));
        b->setEnabled(false);
        QVERIFY(isGrey(b->grab().toImage().pixel(centre)));
    }

    // State: a palette whose disabled light and dark shades fade into the panel, as the
    // window's silver does. Action: disable a bevelled button. Expected: the corners keep the
    // enabled light and dark shades.
    void disabledKeepsTheWholeBevel()
    {
        TExplorerButton *b = addButton();
        b->move(100, 50);
        QPalette palette = b->palette();
        palette.setColor(QPalette::Active, QPalette::Light, Qt::white);
        palette.setColor(QPalette::Active, QPalette::Dark, QColor(128, 128, 128));
        palette.setColor(QPalette::Inactive, QPalette::Light, Qt::white);
        palette.setColor(QPalette::Inactive, QPalette::Dark, QColor(128, 128, 128));
        // The disabled shades 194 and 190 are nearly equal, so a bevel drawn with them would
        // hardly show. The checks below expect the active white and 128 grey instead.
        palette.setColor(QPalette::Disabled, QPalette::Light, QColor(194, 194, 194));
        palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(190, 190, 190));
        b->setPalette(palette);
        b->setShowBevel(true);
        b->setEnabled(false);
        movePointerAway(b);
        // Grabbing the window area, not the button alone, includes what the window paints around
        // it. The move to (100, 50) keeps that area clear of the main button at the origin.
        const QImage shot = m_window->grab(b->geometry()).toImage();
        QCOMPARE(QColor(shot.pixel(0, 0)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(shot.width() - 1, shot.height() - 1)), QColor(128, 128, 128));
        // Only the red channel is checked at the top-right and bottom-left corners: both must
        // belong to the dark edge.
        QCOMPARE(QColor(shot.pixel(shot.width() - 1, 0)).red(), 128);  // the right edge
        QCOMPARE(QColor(shot.pixel(0, shot.height() - 1)).red(), 128); // the bottom edge
    }

    void bevel_data()
    {
        QTest::addColumn<bool>("showBevel");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QPalette::ColorRole>("topLeft");
        QTest::addColumn<QPalette::ColorRole>("bottomRight");
        QTest::newRow("flat") << false << false << QPalette::Window << QPalette::Window;
        QTest::newRow("bevel") << true << false << QPalette::Light << QPalette::Dark;
        // A pressed button always shows the sunken colours, with or without `ShowBevel`. Only an
        // unpressed flat button leaves the Window colour at its corners.
        QTest::newRow("flat, pressed") << false << true << QPalette::Dark << QPalette::Light;
        QTest::newRow("bevel, pressed") << true << true << QPalette::Dark << QPalette::Light;
    }

    void bevel()
    {
        QFETCH(bool, showBevel);
        QFETCH(bool, down);
        QFETCH(QPalette::ColorRole, topLeft);
        QFETCH(QPalette::ColorRole, bottomRight);
        TExplorerButton *b = addButton();
        b->move(100, 50);
        b->setShowBevel(showBevel);
        b->setDown(down);
        movePointerAway(b);
        const QImage shot = m_window->grab(b->geometry()).toImage();
        QCOMPARE(shot.pixel(0, 0), b->palette().color(topLeft).rgb());
        QCOMPARE(shot.pixel(shot.width() - 1, shot.height() - 1),
                 b->palette().color(bottomRight).rgb());
    }
};

QTEST_MAIN(TestExplorerButton)
#include "tst_explorerbutton.moc"
