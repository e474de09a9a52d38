/*
 * Builds panels, radio groups, labels and pictures as children of one window that `initTest`
 * creates fresh for each test and `cleanupTest` destroys with its children. Most checks read
 * pixels from `grab()`, geometry and focus after the window is shown. `OnClick` counters separate
 * user actions from changes made by code. The radio-group tests share one nine-item, three-column
 * group built by `addLoanSteps`.
 */
#include "image.h"
#include "panel.h"
#include "radiogroup.h"
#include "watchdog.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// Panels, radio groups, labels and pictures on one shown window.
class TestControls : public WatchedTest
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    // Only tests that need layout, focus or real mouse and key delivery call this, after adding
    // their widgets. The window must be active before events are sent.
    void showWindow()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Nine items in three columns give three rows per column. Index 4 is " 2000", which the
    // accessibility test reads back by name.
    TRadioGroup *addLoanSteps()
    {
        auto *group = new TRadioGroup(m_window.get());
        group->setItems({QStringLiteral(" 100"), QStringLiteral(" 250"), QStringLiteral(" 500"),
                         QStringLiteral(" 1000"), QStringLiteral(" 2000"), QStringLiteral(" 2500"),
                         QStringLiteral(" 3000"), QStringLiteral(" 4000"),
                         QStringLiteral(" 5000")});
        group->setColumns(3);
        // 159 by 66 pixels is small. `radioGroupFillsColumnByColumn` checks that the last item
        // still fits inside it.
        group->setGeometry(10, 10, 159, 66);
        return group;
    }

protected:
    void initTest() override
    {
        // The window parents every widget a test adds, so resetting it in `cleanupTest` deletes
        // them all and the next test starts empty.
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
    }

    void cleanupTest() override { m_window.reset(); }

private slots:
    // Each row names the palette role expected at the outer top-left pixel, the pixel just inside
    // it, and the outer bottom-right pixel. A lowered bevel swaps Light and Dark, and `None`
    // leaves the panel's Window colour showing.
    void panelBevels_data()
    {
        QTest::addColumn<TBevelCut>("outer");
        QTest::addColumn<TBevelCut>("inner");
        QTest::addColumn<QPalette::ColorRole>("outerTopLeft");
        QTest::addColumn<QPalette::ColorRole>("innerTopLeft");
        QTest::addColumn<QPalette::ColorRole>("outerBottomRight");
        QTest::newRow("raised") << TBevelCut::Raised << TBevelCut::None << QPalette::Light
                                << QPalette::Window << QPalette::Dark;
        QTest::newRow("lowered") << TBevelCut::Lowered << TBevelCut::None << QPalette::Dark
                                 << QPalette::Window << QPalette::Light;
        QTest::newRow("none") << TBevelCut::None << TBevelCut::None << QPalette::Window
                              << QPalette::Window << QPalette::Window;
        QTest::newRow("lowered outer, raised inner")
            << TBevelCut::Lowered << TBevelCut::Raised << QPalette::Dark << QPalette::Light
            << QPalette::Light;
    }

    void panelBevels()
    {
        QFETCH(TBevelCut, outer);
        QFETCH(TBevelCut, inner);
        QFETCH(QPalette::ColorRole, outerTopLeft);
        QFETCH(QPalette::ColorRole, innerTopLeft);
        QFETCH(QPalette::ColorRole, outerBottomRight);
        TPanel panel;
        panel.resize(40, 30);
        panel.setColor(QColor(192, 192, 192));
        panel.setBevelOuter(outer);
        panel.setBevelInner(inner);
        const QImage shot = panel.grab().toImage();
        const QPalette &p = panel.palette();
        QCOMPARE(p.color(QPalette::Window), QColor(192, 192, 192));
        // On a 40 by 30 panel, (0, 0) and (39, 29) are the outer corners. (1, 1) falls on the
        // inner bevel, so each bevel is one pixel wide, and (20, 15) is the centre, which keeps
        // the panel colour.
        QCOMPARE(shot.pixel(0, 0), p.color(outerTopLeft).rgb());
        QCOMPARE(shot.pixel(1, 1), p.color(innerTopLeft).rgb());
        QCOMPARE(shot.pixel(39, 29), p.color(outerBottomRight).rgb());
        QCOMPARE(shot.pixel(20, 15), p.color(QPalette::Window).rgb());
    }

    void radioGroupItemIndex()
    {
        TRadioGroup *group = addLoanSteps();
        // A new group has no chosen item and no title. Setting -1 later unchecks the item that was
        // chosen.
        QCOMPARE(group->ItemIndex(), -1);
        QVERIFY(group->title().isEmpty());
        group->setItemIndex(3);
        QCOMPARE(group->ItemIndex(), 3);
        QVERIFY(group->button(3)->isChecked());
        group->setItemIndex(-1);
        QCOMPARE(group->ItemIndex(), -1);
        QVERIFY(!group->button(3)->isChecked());
    }

    // Items fill the first column top to bottom, then the next.
    void radioGroupFillsColumnByColumn()
    {
        TRadioGroup *group = addLoanSteps();
        showWindow();
        const auto pos = [group](int i) { return group->button(i)->geometry().topLeft(); };
        // Items 0 and 1 share a column, and items 0 and 3 share a row. Item 8 ends the third
        // column level with item 2, to the right of item 5.
        QCOMPARE(pos(1).x(), pos(0).x());
        QVERIFY(pos(1).y() > pos(0).y());
        QCOMPARE(pos(3).y(), pos(0).y());
        QVERIFY(pos(3).x() > pos(0).x());
        QCOMPARE(pos(8).y(), pos(2).y());
        QVERIFY(pos(8).x() > pos(5).x());
        QVERIFY(group->rect().contains(group->button(8)->geometry()));
    }

    void radioGroupOnClickFromUserOnly()
    {
        TRadioGroup *group = addLoanSteps();
        group->setItemIndex(3);
        int clicks = 0;
        group->OnClick = [&](QObject *sender) {
            QCOMPARE(sender, group);
            ++clicks;
        };
        showWindow();

        // Choosing an item from code raises no `OnClick`.
        group->setItemIndex(2);
        QCOMPARE(clicks, 0);
        // (6, 6) is near the left of the button, where its indicator sits. Clicking item 5 a
        // second time, while it is already chosen, still counts as a click.
        QTest::mouseClick(group->button(5), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(group->ItemIndex(), 5);
        QCOMPARE(clicks, 1);
        QTest::mouseClick(group->button(5), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(clicks, 2);
        // The arrow keys move to the neighbouring item on screen, as in any Qt radio group.
        QCOMPARE(QApplication::focusWidget(), group->button(5));
        // Item 5 is the bottom of the middle column (items 3 to 5), so Up chooses item 4 above it
        // and raises a third `OnClick`.
        QTest::keyClick(group->button(5), Qt::Key_Up);
        QCOMPARE(group->ItemIndex(), 4);
        QCOMPARE(clicks, 3);
    }

    // Assistive technology sees each item as a radio button, and its toggle action chooses the
    // item as a click does, OnClick included (Qt's own toggles without a click).
    void radioGroupItemsThroughAccessibility()
    {
        TRadioGroup *group = addLoanSteps();
        group->setItemIndex(3);
        int clicks = 0;
        group->OnClick = [&](QObject *) { ++clicks; };
        showWindow();

        // Item 4 (" 2000") starts unchecked because item 3 is chosen.
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(group->button(4));
        QVERIFY(item && item->actionInterface());
        QCOMPARE(item->role(), QAccessible::RadioButton);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral(" 2000"));
        QVERIFY(item->state().checkable);
        QVERIFY(!item->state().checked);
        QVERIFY(item->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));

        // The toggle chooses item 4 and raises `OnClick` once, the same as a mouse click.
        item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(group->ItemIndex(), 4);
        QVERIFY(item->state().checked);
        QCOMPARE(clicks, 1);
        // The chosen item once more, as with the mouse; a disabled group does nothing.
        item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(clicks, 2);
        // Disabling the group must stop the toggle on item 5, so both the index and the count stay
        // where they were.
        group->setEnabled(false);
        QAccessible::queryAccessibleInterface(group->button(5))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(group->ItemIndex(), 4);
        QCOMPARE(clicks, 2);
    }

    void radioGroupIsOneTabStop()
    {
        auto *layout = new QVBoxLayout(m_window.get());
        auto *before = new QLineEdit(m_window.get());
        layout->addWidget(before);
        TRadioGroup *group = addLoanSteps();
        layout->addWidget(group);
        auto *after = new QLineEdit(m_window.get());
        layout->addWidget(after);
        group->setItemIndex(4);
        showWindow();

        // Tab enters the group at its checked item 4, not at the first item. The next Tab leaves
        // the group, and Backtab comes back to item 4.
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), group->button(4));
        QTest::keyClick(group->button(4), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), group->button(4));
    }

    void labelAndImageReportClicks()
    {
        auto *label = new TLabel(QStringLiteral("Quindle Software"), m_window.get());
        label->setGeometry(10, 10, 120, 20);
        auto *image = new TImage(m_window.get());
        image->setGeometry(10, 40, 68, 93);
        QObject *clicked = nullptr;
        int clicks = 0;
        // The chained assignment gives both controls the same handler, so `clicked` tells which
        // one raised it.
        label->OnClick = image->OnClick = [&](QObject *sender) {
            clicked = sender;
            ++clicks;
        };
        showWindow();

        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(clicked, label);
        QTest::mouseClick(image, Qt::LeftButton);
        QCOMPARE(clicked, image);
        // Neither the right click nor the left click on the disabled image counts, which leaves
        // the two left clicks made earlier.
        QTest::mouseClick(image, Qt::RightButton);
        image->setEnabled(false);
        QTest::mouseClick(image, Qt::LeftButton);
        QCOMPARE(clicks, 2);
    }

    void imageDrawsItsPicture()
    {
        QPixmap green(68, 93);
        green.fill(Qt::green);
        TImage image;
        image.resize(68, 93);
        image.setPicture(QIcon(green));
        // The size hint equals the picture's size, and the centre pixel (34, 46) shows the
        // picture.
        QCOMPARE(image.sizeHint(), QSize(68, 93));
        QCOMPARE(QColor(image.grab().toImage().pixel(34, 46)), QColor(Qt::green));
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
