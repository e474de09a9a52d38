// The report engine on its own: drawing a stored page on an image at two scales, the events of
// a preparation, the preview hook, the date-time text, PDF writing and printing without a
// printer.

#include "previewhook.h"
#include "report.h"
#include "watchdog.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace report;

namespace {

// Exercises the report engine on a small 400 × 300 page whose printable area is the whole paper.
// Most tests build a Report from bands and items and call Prepare. They then either read the
// prepared page's draw commands, or render page 0 onto a white image and find the dark pixels with
// inkBounds, so that pixel positions are layout units times the scale. Other tests drive the
// events that Prepare calls, the global preview hook, dateTimeText, PDF writing and printing when
// no printer is installed.
PageGeometry smallPaper()
{
    PageGeometry geometry;
    geometry.paper = QSizeF(400, 300);
    geometry.printable = QRectF(0, 0, 400, 300);
    return geometry;
}

// Page `index` drawn on white at `scale` image pixels per layout unit.
QImage render(const PreparedReport &pages, int index, qreal scale)
{
    // The image covers the whole paper at the given scale, so scale 3.5 gives 1400 × 1050 pixels;
    // the painter is scaled to match, so drawPage works in layout units.
    QImage image(QSize(qRound(400 * scale), qRound(300 * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    pages.drawPage(index, painter);
    return image;
}

bool dark(const QImage &image, int x, int y)
{
    // A pixel counts as ink only when its grey level is below 160, so light anti-aliased fringes
    // are left out.
    return qGray(image.pixel(x, y)) < 160;
}

// The smallest rectangle holding every dark pixel inside `area`, in image pixels.
QRect inkBounds(const QImage &image, const QRect &area)
{
    QRect bounds;
    // Clipping keeps pixel() inside the image when the area runs past an edge.
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (dark(image, x, y))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    // Stays an empty QRect when no pixel is dark, which callers detect with isEmpty.
    return bounds;
}

} // namespace

class TestDrawing : public WatchedTest
{
    Q_OBJECT

private slots:
    void labelTextLandsInItsBox_data();
    void labelTextLandsInItsBox();
    void fixedLabelShrinksATextTooWideForItsBox();
    void linesAndBoxesAreOneUnitWide_data();
    void linesAndBoxesAreOneUnitWide();
    void preparationCallsTheEvents();
    void previewShowsPagesOnlyWhileTheHookRuns();
    void previewReleasesThePagesWhenTheHookThrows();
    void dateTimeTextLeavesOutMidnight();
    void pdfIsWrittenWholeOrNotAtAll();
    void withoutAPrinterPrintingPrintsNothing();
};

void TestDrawing::labelTextLandsInItsBox_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 2") << 2.0;
    QTest::newRow("scale 3.5") << 3.5;
}

void TestDrawing::labelTextLandsInItsBox()
{
    QFETCH(qreal, scale);
    Report rep;
    rep.setPageGeometry(smallPaper());
    Band *title = rep.addBand(BandType::Title, 100);
    FontSpec font;
    font.pixelHeight = 16;
    font.bold = true;
    // The box starts 0 wide. The check below expects box() to report more than 40 after Prepare,
    // so the width comes from the text.
    Label *label = title->add<Label>(QRectF(40, 30, 0, 19), font, QStringLiteral("Hello Mg"), true);
    const auto pages = rep.Prepare();
    QCOMPARE(pages->pageCount(), 1);

    const QImage image = render(*pages, 0, scale);
    const QRectF box = label->box();
    QVERIFY(box.width() > 40);
    // Only the rows of the title band's 100 units are searched.
    const QRect ink = inkBounds(image, QRect(0, 0, image.width(), qRound(100 * scale)));
    QVERIFY(!ink.isEmpty());
    const QRectF scaled(box.topLeft() * scale, box.size() * scale);
    // The box is scaled into pixels like the image and widened by one pixel on each side before
    // the ink must fit inside it.
    QVERIFY2(scaled.adjusted(-1, -1, 1, 1).contains(QRectF(ink)),
             qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside the box")
                            .arg(ink.x())
                            .arg(ink.y())
                            .arg(ink.width())
                            .arg(ink.height())));
    // The text fills its box: it starts at the box's left and reaches close to its right.
    QVERIFY(ink.left() - scaled.left() < 3 * scale);
    // The right side allows 4 units against 3 on the left, and both allowances grow with the
    // scale.
    QVERIFY(scaled.right() - ink.right() < 4 * scale);
}

void TestDrawing::fixedLabelShrinksATextTooWideForItsBox()
{
    Report rep;
    rep.setPageGeometry(smallPaper());
    Band *title = rep.addBand(BandType::Title, 100);
    FontSpec font;
    font.pixelHeight = 12;
    // With the false flag the 82-unit width stays, so a text that is too wide must shrink rather
    // than widen the box.
    title->add<Label>(QRectF(100, 20, 82, 15), font, QStringLiteral("$999,999,999.00"), false,
                      Qt::AlignHCenter);
    title->add<Label>(QRectF(100, 50, 82, 15), font, QStringLiteral("$1,000.00"), false,
                      Qt::AlignHCenter);
    const auto pages = rep.Prepare();
    std::vector<QFont> fonts;
    for (const DrawCommand &command : pages->page(0).commands) {
        if (command.kind == DrawCommand::Kind::Text)
            fonts.push_back(command.font);
    }
    // The checks rely on the text commands coming in the order the labels were added: fonts[0] is
    // the long number and fonts[1] the short one.
    QCOMPARE(fonts.size(), std::size_t(2));
    // The long number is drawn smaller, whole; the short one keeps its size.
    QVERIFY(fonts[0].pixelSize() < 12);
    QVERIFY(QFontMetricsF(fonts[0]).horizontalAdvance(QStringLiteral("$999,999,999.00")) <= 82);
    QCOMPARE(fonts[1].pixelSize(), 12);

    const QImage image = render(*pages, 0, 2);
    // At scale 2, 80 image rows are layout rows 0 to 40. They hold the first label (rows 20 to 35)
    // but not the second label at 50.
    const QRect ink = inkBounds(image, QRect(0, 0, image.width(), 80));
    // The first label's box, 100,20 82 × 15, doubled.
    QVERIFY(QRect(200, 40, 164, 30).contains(ink));
    // Whole: centred with white on both sides, not cut at the box's edges.
    QVERIFY(ink.left() > 200);
    // 363 is the box's last pixel column, 200 + 164 − 1, so the ink must stop before it.
    QVERIFY(ink.right() < 363);
}

void TestDrawing::linesAndBoxesAreOneUnitWide_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestDrawing::linesAndBoxesAreOneUnitWide()
{
    QFETCH(int, scale);
    Report rep;
    rep.setPageGeometry(smallPaper());
    Band *title = rep.addBand(BandType::Title, 100);
    title->add<HorizontalLine>(15, 3, 300);
    title->add<OutlineBox>(QRectF(34, 40, 90, 22));
    title->add<OutlineBox>(QRectF(125, 40, 85, 22));
    const QImage image = render(*rep.Prepare(), 0, scale);

    // The line: rows 3 to 3 + 1 unit, columns 15 to 315.
    const QRect line = inkBounds(image, QRect(0, 0, image.width(), 20 * scale));
    QCOMPARE(line, QRect(15 * scale, 3 * scale, 300 * scale, scale));
    // Each box edge is one unit thick; the boxes are one unit apart.
    const int midY = 50 * scale;
    QVERIFY(dark(image, 34 * scale, midY));
    // At scale 2 the left edge covers pixels 68 and 69, and pixel 70 is white.
    QVERIFY(dark(image, 35 * scale - 1, midY));
    QVERIFY(!dark(image, 35 * scale, midY));
    QVERIFY(dark(image, 124 * scale - 1, midY));
    // 124s − s − 1 is the last interior pixel before the one-unit right edge, which spans 123s to
    // 124s − 1.
    QVERIFY(!dark(image, 124 * scale - scale - 1, midY));
    QVERIFY(!dark(image, 124 * scale, midY));
    // Pixels 124s to 125s − 1 form the one-unit gap between the two boxes.
    QVERIFY(!dark(image, 125 * scale - 1, midY));
    QVERIFY(dark(image, 125 * scale, midY));
    // The area ends at 125s − 1, so the second box, which starts at 125s, stays out of the bounds.
    const QRect box = inkBounds(image, QRect(30 * scale, 35 * scale, 95 * scale, 35 * scale));
    QCOMPARE(box, QRect(34 * scale, 40 * scale, 90 * scale, 22 * scale));
    QVERIFY(!dark(image, 60 * scale, 41 * scale));
    // The top edge covers rows 40s to 41s − 1; the row just below it inside the box is white.
    QVERIFY(dark(image, 60 * scale, 41 * scale - 1));
}

void TestDrawing::preparationCallsTheEvents()
{
    Report rep;
    PageGeometry geometry = smallPaper();
    geometry.printable.setHeight(200);
    rep.setPageGeometry(geometry);
    rep.addBand(BandType::Title, 50);
    Band *header = rep.addBand(BandType::PageHeader, 20);
    Band *detail = rep.addBand(BandType::Detail, 10);
    rep.addBand(BandType::PageFooter, 30);

    QStringList calls;
    int rows = 0;
    // print must arrive true. The counter resets here so that rows are counted from this
    // preparation.
    rep.BeforePrint = [&](bool &print) {
        QVERIFY(print);
        calls << QStringLiteral("report");
        rows = 0;
    };
    // On every call after the first, more must arrive false, so a row is added only when the
    // handler sets it. Answering true on calls 1 to 15 and false on the 16th gives 15 rows.
    rep.OnNeedData = [&](bool &more) {
        QVERIFY(rows == 0 || !more);
        calls << QStringLiteral("need");
        more = ++rows <= 15;
    };
    header->BeforePrint = [&](bool &) { calls << QStringLiteral("header"); };
    detail->BeforePrint = [&](bool &) { calls << QStringLiteral("detail"); };

    const auto pages = rep.Prepare();
    // Page 1: 50 + 20 and nine rows up to 160 < 170; page 2: 20 + six rows.
    QCOMPARE(pages->pageCount(), 2);
    QCOMPARE(calls.count(QStringLiteral("report")), 1);
    // Sixteen requests: fifteen that supply a row and a last one that supplies none, which is why
    // the list ends with need.
    QCOMPARE(calls.count(QStringLiteral("need")), 16);
    QCOMPARE(calls.count(QStringLiteral("detail")), 15);
    QCOMPARE(calls.count(QStringLiteral("header")), 2);
    // The page header's event runs before the first data request, and each detail event follows
    // the request that supplied its row.
    QCOMPARE(calls.mid(0, 4), (QStringList{QStringLiteral("report"), QStringLiteral("header"),
                                           QStringLiteral("need"), QStringLiteral("detail")}));
    QCOMPARE(calls.last(), QStringLiteral("need"));
}

void TestDrawing::previewShowsPagesOnlyWhileTheHookRuns()
{
    Report rep;
    rep.setPageGeometry(smallPaper());
    rep.addBand(BandType::PageHeader, 20);
    // Without a hook the preview prepares and releases.
    setPreviewHook(nullptr);
    rep.Preview();

    int seen = -1;
    QSizeF size;
    setPreviewHook([&](const PageSource &pages) {
        // The hook copies out what it reads, since the pages are shown only while the hook runs.
        seen = pages.pageCount();
        size = pages.pageSize();
    });
    rep.Preview();
    // The hook is global, so it is cleared before the checks. A failing QCOMPARE returns at once
    // and would otherwise leave the hook set for later tests.
    setPreviewHook(nullptr);
    QCOMPARE(seen, 1);
    QCOMPARE(size, QSizeF(400, 300));
}

void TestDrawing::previewReleasesThePagesWhenTheHookThrows()
{
    Report rep;
    rep.setPageGeometry(smallPaper());
    rep.addBand(BandType::PageHeader, 20);
    setPreviewHook([](const PageSource &) { throw std::runtime_error("printer on fire"); });
    bool thrown = false;
    try {
        rep.Preview();
    } catch (const std::runtime_error &e) {
        // The exception reaches the caller unchanged, in both type and message.
        thrown = QByteArray(e.what()) == "printer on fire";
    }
    setPreviewHook(nullptr);
    QVERIFY(thrown);
}

void TestDrawing::dateTimeTextLeavesOutMidnight()
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QDate date(2026, 3, 4);
    // At midnight only the date is written, with no time part.
    QCOMPARE(dateTimeText(QDateTime(date, QTime(0, 0, 0)), us), QStringLiteral("3/4/26"));
    const QString afternoon = dateTimeText(QDateTime(date, QTime(15, 4, 5)), us);
    // The prefix and the suffix are checked separately because the locale decides what comes
    // between the seconds and the PM marker.
    QVERIFY2(afternoon.startsWith(QStringLiteral("3/4/26 3:04:05")), qPrintable(afternoon));
    QVERIFY2(afternoon.endsWith(QStringLiteral("PM")), qPrintable(afternoon));
    // One second past midnight is written with hours, minutes and seconds, which gives two colons.
    QCOMPARE(dateTimeText(QDateTime(date, QTime(0, 0, 1)), QLocale::c()).count(u':'), 2);
}

void TestDrawing::pdfIsWrittenWholeOrNotAtAll()
{
    Report rep;
    rep.setPageGeometry(smallPaper());
    rep.addBand(BandType::PageHeader, 20)->add<HorizontalLine>(0, 0, 100);
    const auto pages = rep.Prepare();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chart.pdf"));
    pages->writePdf(file);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(5) == "%PDF-");

    const QString missing = dir.filePath(QStringLiteral("no/such/folder/chart.pdf"));
    // The folder does not exist, so writing must throw std::runtime_error.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, pages->writePdf(missing));
    // The directory still holds only the first PDF as a file: the failed write left no file beside
    // it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("chart.pdf")});
}

void TestDrawing::withoutAPrinterPrintingPrintsNothing()
{
    // The test runs with CUPS_SERVER pointing at no server: no printer is installed.
    const PageGeometry geometry = defaultPageGeometry();
    QVERIFY(!geometry.fromPrinter());
    // The C locale measures in metric units: A4.
    QCOMPARE(qRound(geometry.paper.width()), 793);
    QCOMPARE(qRound(geometry.paper.height()), 1123);
    QVERIFY(QRectF(QPointF(0, 0), geometry.paper).contains(geometry.printable));

    Report rep;
    rep.addBand(BandType::PageHeader, 20);
    const auto pages = rep.Prepare();
    // The pages have the locale's paper, so a preview can fit them.
    QCOMPARE(pages->pageSize(), geometry.printable.size());
    // With no printer, both the prepared pages and the Report return false instead of throwing.
    QVERIFY(!pages->print());
    QVERIFY(!rep.Print());
}

QTEST_MAIN(TestDrawing)
#include "tst_drawing.moc"
