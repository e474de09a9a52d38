// The preview control: zoom settings, page number, clamped scroll positions and what it paints.

#include "fakepages.h"
#include "qrpreview.h"
#include "watchdog.h"

#include <QScrollBar>
#include <QTest>

#include <memory>

using report::TQRPreview;

class TestQRPreview : public WatchedTest
{
    Q_OBJECT

    std::unique_ptr<TQRPreview> m_view;

    // Resizes the control so that its viewport, without scroll bars, is `size`.
    void setViewSize(QSize size)
    {
        const int frame = 2 * m_view->frameWidth();
        m_view->resize(size + QSize(frame, frame));
        QCoreApplication::processEvents();
    }

    QImage grabViewport() { return m_view->viewport()->grab().toImage(); }

protected:
    void initTest() override
    {
        m_view = std::make_unique<TQRPreview>();
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    void cleanupTest() override { m_view.reset(); }

private slots:
    void fittingZoomsAreWholePercentages_data()
    {
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<int>("wholePage");
        QTest::addColumn<int>("pageWidth");
        // 95 % of min(632/767, 405/1097) = 35.07; 98 % of 632/767 = 80.75.
        QTest::newRow("A4 printable area in the design size")
            << QSizeF(632, 405) << QSizeF(767, 1097) << 35 << 80;
        // Exact ratios stay exact: 95 % and 98 % of 1.
        QTest::newRow("view as large as the page")
            << QSizeF(767, 1097) << QSizeF(767, 1097) << 95 << 98;
        // The width is the smaller ratio here: 95 % of 500/1000.
        QTest::newRow("wide view") << QSizeF(500, 2000) << QSizeF(1000, 1000) << 47 << 49;
        QTest::newRow("tiny view") << QSizeF(3, 3) << QSizeF(767, 1097) << 1 << 1;
    }

    void fittingZoomsAreWholePercentages()
    {
        QFETCH(QSizeF, view);
        QFETCH(QSizeF, page);
        QFETCH(int, wholePage);
        QFETCH(int, pageWidth);
        QCOMPARE(report::wholePageZoom(view, page), wholePage);
        QCOMPARE(report::pageWidthZoom(view.width(), page.width()), pageWidth);
    }

    void fixedZoomStaysOnResizeAndStartsTopLeft()
    {
        FakePages pages(1);
        m_view->setPages(&pages);
        setViewSize({400, 300});
        m_view->setVertPosition(200);
        m_view->setHorzPosition(100);
        QCOMPARE(m_view->VertPosition(), 200);

        m_view->setZoom(60);
        QCOMPARE(m_view->Zoom(), 60);
        QCOMPARE(m_view->HorzPosition(), 0);
        QCOMPARE(m_view->VertPosition(), 0);
        setViewSize({700, 500});
        QCOMPARE(m_view->Zoom(), 60);
        QCOMPARE(m_view->pageRect().size(), QSize(460, 658)); // 767 x 1097 at 60 %
    }

    void wholePageFitsAndFollowsTheView()
    {
        FakePages pages(1);
        m_view->setPages(&pages);
        setViewSize({632, 405});
        m_view->setVertPosition(100);
        m_view->ZoomToFit();
        QCOMPARE(m_view->Zoom(), 35);
        QCOMPARE(m_view->VertPosition(), 0);
        QVERIFY(m_view->viewport()->rect().contains(m_view->pageRect()));
        QCOMPARE(m_view->verticalScrollBar()->maximum(), 0);
        QCOMPARE(m_view->horizontalScrollBar()->maximum(), 0);

        setViewSize({1000, 1000});
        QCOMPARE(m_view->Zoom(), 86); // 95 % of 1000/1097
        QVERIFY(m_view->viewport()->rect().contains(m_view->pageRect()));
    }

    void pageWidthFitsTheWidthBesideTheScrollBar()
    {
        FakePages pages(1);
        m_view->setPages(&pages);
        setViewSize({800, 500});
        m_view->ZoomToWidth();
        const int bar = m_view->verticalScrollBar()->width();
        QCOMPARE(m_view->Zoom(), report::pageWidthZoom(800 - bar, 767));
        QVERIFY(m_view->verticalScrollBar()->isVisible());
        QCOMPARE(m_view->horizontalScrollBar()->maximum(), 0);
        QVERIFY(m_view->pageRect().right() < m_view->viewport()->width());

        setViewSize({400, 500});
        QCOMPARE(m_view->Zoom(), report::pageWidthZoom(400 - bar, 767));
        QCOMPARE(m_view->horizontalScrollBar()->maximum(), 0);
    }

    void fittingWithoutAPageSizeIsActualSize()
    {
        FakePages pages(1, QSizeF());
        m_view->setPages(&pages);
        setViewSize({300, 300});
        m_view->ZoomToFit();
        QCOMPARE(m_view->Zoom(), 100);
        m_view->ZoomToWidth();
        QCOMPARE(m_view->Zoom(), 100);
        setViewSize({500, 400});
        QCOMPARE(m_view->Zoom(), 100);
    }

    void pageNumberIgnoresRequestsOutsideTheRange_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("backToTopLeft");
        QTest::newRow("the page shown") << 2 << 2 << false;
        QTest::newRow("below 1") << 0 << 2 << false;
        QTest::newRow("negative") << -1 << 2 << false;
        QTest::newRow("above the count") << 4 << 2 << false;
        QTest::newRow("first") << 1 << 1 << true;
        QTest::newRow("last") << 3 << 3 << true;
    }

    void pageNumberIgnoresRequestsOutsideTheRange()
    {
        QFETCH(int, request);
        QFETCH(int, shown);
        QFETCH(bool, backToTopLeft);
        FakePages pages(3);
        m_view->setPages(&pages);
        QCOMPARE(m_view->PageCount(), 3);
        QCOMPARE(m_view->PageNumber(), 1);
        setViewSize({300, 300});
        m_view->setPageNumber(2);
        m_view->setHorzPosition(70);
        m_view->setVertPosition(90);

        m_view->setPageNumber(request);
        QCOMPARE(m_view->PageNumber(), shown);
        QCOMPARE(m_view->HorzPosition(), backToTopLeft ? 0 : 70);
        QCOMPARE(m_view->VertPosition(), backToTopLeft ? 0 : 90);
    }

    void scrollPositionsAreClamped()
    {
        FakePages pages(1, {1000, 1500});
        m_view->setPages(&pages);
        setViewSize({400, 300});
        // Both scroll bars show, so the viewport is smaller than asked for.
        const QSize viewport = m_view->viewport()->size();
        const int maxH = 1000 + 2 * 8 - viewport.width();
        const int maxV = 1500 + 2 * 8 - viewport.height();

        m_view->setHorzPosition(-50);
        m_view->setVertPosition(-1);
        QCOMPARE(m_view->HorzPosition(), 0);
        QCOMPARE(m_view->VertPosition(), 0);
        m_view->setHorzPosition(100000);
        m_view->setVertPosition(100000);
        QCOMPARE(m_view->HorzPosition(), maxH);
        QCOMPARE(m_view->VertPosition(), maxV);
        // At the last position the page's far corner is in view, with the margin beyond it.
        QCOMPARE(m_view->pageRect().bottomRight() + QPoint(1 + 8, 1 + 8),
                 QPoint(viewport.width(), viewport.height()));

        // Half the zoom: a smaller range, the positions start again at 0.
        m_view->setZoom(50);
        m_view->setVertPosition(100000);
        QCOMPARE(m_view->VertPosition(), 750 + 2 * 8 - m_view->viewport()->height());
    }

    void paintsTheShownPageAtTheZoom()
    {
        FakePages pages(2);
        m_view->setPages(&pages);
        setViewSize({500, 400});
        m_view->setZoom(50);
        m_view->setPageNumber(2);
        QImage image = grabViewport();
        const qreal ratio = image.devicePixelRatio();
        QCOMPARE(pages.lastDrawn, 1);
        const QPoint origin = m_view->pageRect().topLeft();
        // The page's block at layout (100, 100)-(200, 200) is at (50, 50)-(100, 100) pixels.
        const auto at = [&](int x, int y) {
            return image.pixel(QPointF((origin + QPoint(x, y)) * ratio).toPoint());
        };
        QCOMPARE(at(75, 75), FakePages::pageColour(1).rgb());
        QCOMPARE(at(45, 75), qRgb(255, 255, 255));
        QCOMPARE(at(75, 105), qRgb(255, 255, 255));
        // Outside the page: the grey background.
        QCOMPARE(image.pixel(QPoint(2, 2)), qRgb(128, 128, 128));
    }

    // State: a screen scale factor of 1, or 2 (the test runs once more with QT_SCALE_FACTOR=2).
    // Action: show a bar one layout unit wide at 100 % divided by the scale. Expected: it is
    // exactly one device pixel wide, so the page is drawn at the zoom times the device pixel
    // ratio, not drawn at the zoom and then enlarged.
    void drawsAtTheDevicePixelRatio()
    {
        FakePages pages(1);
        m_view->setPages(&pages);
        setViewSize({500, 400});
        const qreal ratio = m_view->devicePixelRatioF();
        m_view->setZoom(qRound(100 / ratio));
        const QImage image = grabViewport();
        QCOMPARE(image.devicePixelRatio(), ratio);
        const QPoint origin = (QPointF(m_view->pageRect().topLeft()) * ratio).toPoint();
        const int barX = origin.x() + 301;
        const int y = origin.y() + 20;
        QCOMPARE(image.pixel(barX, y), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(barX - 1, y), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(barX + 1, y), qRgb(255, 255, 255));
    }

    // State: a page whose drawing runs past its edges, at a zoom that is no whole multiple.
    // Expected: the page is clipped to its rectangle and the frame around it stays whole.
    void theFrameStaysWholeAroundAPageThatRunsPastItsEdges()
    {
        class Bleeding : public FakePages
        {
        public:
            using FakePages::FakePages;
            void drawPage(int, QPainter &painter) const override
            {
                painter.fillRect(QRectF(-10, 10, pageSize().width() + 20, 50), Qt::yellow);
            }
        };
        Bleeding pages(1);
        m_view->setPages(&pages);
        setViewSize({700, 600});
        m_view->setZoom(37);
        const QImage image = grabViewport();
        const qreal ratio = image.devicePixelRatio();
        const QRect page = m_view->pageRect();
        const int y = qRound((page.top() + 20 * 0.37) * ratio);
        const auto at = [&](qreal x) { return image.pixel(qFloor(x * ratio), y); };
        QCOMPARE(at(page.left()), qRgb(255, 255, 0));
        QCOMPARE(at(page.right() + 0.5), qRgb(255, 255, 0));
        QCOMPARE(at(page.left() - 1), qRgb(0, 0, 0));
        QCOMPARE(at(page.left() - 0.5), qRgb(0, 0, 0));
        QCOMPARE(at(page.right() + 1), qRgb(0, 0, 0));
        QCOMPARE(at(page.right() + 1.5), qRgb(0, 0, 0));
        QCOMPARE(at(page.right() + 2), qRgb(64, 64, 64)); // the shadow
    }

    // State: a page taller than the view, painted once. Action: scroll down 50 pixels.
    // Expected: the page is drawn again only for the strip that scrolled into view.
    void scrollingRepaintsOnlyTheUncoveredStrip()
    {
        FakePages pages(1);
        m_view->setPages(&pages);
        setViewSize({500, 400});
        m_view->repaint();
        QTRY_VERIFY(pages.drawCalls > 0);
        const int before = pages.drawCalls;
        m_view->setVertPosition(50);
        QTRY_VERIFY(pages.drawCalls > before);
        // The clip is in layout units at 100 %: a strip of at most 50 units at the bottom.
        QVERIFY2(pages.lastClip.height() <= 50.5,
                 qPrintable(QStringLiteral("clip height %1").arg(pages.lastClip.height())));
        QVERIFY(pages.lastClip.top() >= 50 + m_view->viewport()->height() - 8 - 50 - 1);
    }

    void withoutPagesNothingIsShownOrPrinted()
    {
        QCOMPARE(m_view->PageCount(), 0);
        m_view->setPageNumber(1);
        QCOMPARE(m_view->PageNumber(), 1);
        QVERIFY(!m_view->Print());
        const QImage image = grabViewport();
        QCOMPARE(image.pixelColor(image.rect().center()), QColor(128, 128, 128));
    }

    void printSendsThePagesOnce()
    {
        FakePages pages(2);
        m_view->setPages(&pages);
        QVERIFY(m_view->Print());
        QCOMPARE(pages.printCalls, 1);
    }

    void keysAreLeftToTheWindow()
    {
        FakePages pages(1);
        m_view->setPages(&pages);
        setViewSize({300, 300});
        m_view->setFocus();
        QTest::keyClick(m_view.get(), Qt::Key_PageDown);
        QTest::keyClick(m_view.get(), Qt::Key_Down);
        QCOMPARE(m_view->VertPosition(), 0);
    }
};

QTEST_MAIN(TestQRPreview)
#include "tst_qrpreview.moc"
