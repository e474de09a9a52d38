#include "mainpictures.h"
#include "previewpictures.h"
#include "shellpictures.h"
#include "watchdog.h"

#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cstdlib>

// The pictures the windows, the splash screen and the preview window draw: each at its design
// size, inside its bounds, sharp at a device pixel ratio of 2 and grey when disabled.
namespace {

struct Picture
{
    const char *name;
    const PictureDrawing *drawing;
    QSize size;
};

// Every picture the program carries, with the design size its windows lay it out at.
const Picture kPictures[] = {
    {"logo", &MainPictures::Logo, {68, 93}},
    {"print", &MainPictures::Print, {20, 20}},
    {"info", &MainPictures::Info, {20, 20}},
    {"help", &MainPictures::Help, {20, 20}},
    {"exit", &MainPictures::Exit, {20, 20}},
    {"agree", &MainPictures::Agree, {20, 20}},
    {"banner", &ShellPictures::Banner, {400, 35}},
    {"namestrip", &ShellPictures::NameStrip, {23, 170}},
    {"preview-zoomout", &PreviewPictures::ZoomOut, {16, 16}},
    {"preview-pagewidth", &PreviewPictures::PageWidth, {16, 16}},
    {"preview-zoomin", &PreviewPictures::ZoomIn, {16, 16}},
    {"preview-savepdf", &PreviewPictures::SavePdf, {16, 16}},
    {"preview-print", &PreviewPictures::Print, {20, 20}},
    {"preview-close", &PreviewPictures::Close, {18, 18}},
};

QImage transparentImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The picture as a widget paints it into a target of the given device pixel ratio.
QImage painted(const QIcon &icon, const QSize &size, qreal ratio, QIcon::Mode mode = QIcon::Normal)
{
    QImage image = transparentImage((QSizeF(size) * ratio).toSize());
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(), size), Qt::AlignCenter, mode);
    return image;
}

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255;
    return count;
}

// The share of pixels whose colour or alpha differ by more than an eighth of the range.
double differingShare(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            differing += most > 32;
        }
    return double(differing) / (a.width() * a.height());
}

} // namespace

Q_DECLARE_METATYPE(const PictureDrawing *)

class TestPictures : public WatchedTest
{
    Q_OBJECT

private:
    static void pictureRows()
    {
        QTest::addColumn<const PictureDrawing *>("drawing");
        QTest::addColumn<QSize>("size");
        for (const Picture &picture : kPictures)
            QTest::newRow(picture.name) << picture.drawing << picture.size;
    }

private slots:
    void hasItsDesignSize_data() { pictureRows(); }
    void hasItsDesignSize()
    {
        QFETCH(const PictureDrawing *, drawing);
        QFETCH(QSize, size);
        QCOMPARE(drawing->designSize, size);
        const QIcon icon = DrawnPicture(*drawing);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), QList<QSize>{size});
        QCOMPARE(icon.actualSize(size), size);
    }

    // Drawn with a margin all round, the drawing leaves the margin untouched and covers some of
    // its own area fully; the picture at 1:1 is that same drawing.
    void staysWithinItsBounds_data() { pictureRows(); }
    void staysWithinItsBounds()
    {
        QFETCH(const PictureDrawing *, drawing);
        QFETCH(QSize, size);
        const QRect bounds(QPoint(size.width(), size.height()), size);
        QImage canvas = transparentImage(size * 3);
        {
            QPainter painter(&canvas);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            painter.translate(bounds.topLeft());
            drawing->draw(painter);
        }
        QList<QPoint> outside;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (!bounds.contains(x, y) && qAlpha(canvas.pixel(x, y)) != 0)
                    outside << QPoint(x, y) - bounds.topLeft();
        QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("%1 pixels outside, first at %2,%3")
                                                   .arg(outside.size())
                                                   .arg(outside.value(0).x())
                                                   .arg(outside.value(0).y())));

        const QImage inside = canvas.copy(bounds);
        QVERIFY(opaquePixels(inside) > 0);
        const QPixmap pixmap = DrawnPicture(*drawing).pixmap(size);
        QCOMPARE(pixmap.size(), size);
        QCOMPARE(pixmap.toImage().convertToFormat(inside.format()), inside);
    }

    // At a device pixel ratio of 2 the picture is drawn again with twice the pixels, not the 1:1
    // drawing blown up: a blown-up copy, by either pixel repetition or interpolation, would match
    // one of the two enlargements below almost everywhere.
    void sharpAtDoubleRatio_data() { pictureRows(); }
    void sharpAtDoubleRatio()
    {
        QFETCH(const PictureDrawing *, drawing);
        QFETCH(QSize, size);
        const QIcon icon = DrawnPicture(*drawing);
        const QPixmap pixmap = icon.pixmap(size, 2.0);
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
        QCOMPARE(pixmap.size(), size * 2);

        const QImage single = painted(icon, size, 1.0);
        const QImage twice = painted(icon, size, 2.0);
        QCOMPARE(twice.size(), size * 2);
        QCOMPARE(pixmap.toImage().convertToFormat(twice.format()), twice);
        for (const Qt::TransformationMode blowUp :
             {Qt::FastTransformation, Qt::SmoothTransformation}) {
            const QImage blown = single.scaled(size * 2, Qt::IgnoreAspectRatio, blowUp);
            const double share = differingShare(twice, blown);
            QVERIFY2(share > 0.02, qPrintable(QString::number(share)));
        }
    }

    // Disabled, the picture keeps its shape in grey; enabled, it has colour.
    void greyWhenDisabled_data() { pictureRows(); }
    void greyWhenDisabled()
    {
        QFETCH(const PictureDrawing *, drawing);
        QFETCH(QSize, size);
        const QIcon icon = DrawnPicture(*drawing);
        const QImage normal = painted(icon, size, 1.0);
        const QImage disabled = painted(icon, size, 1.0, QIcon::Disabled);
        bool coloured = false;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb enabled = normal.pixel(x, y);
                const QRgb grey = disabled.pixel(x, y);
                coloured |= qRed(enabled) != qGreen(enabled) || qGreen(enabled) != qBlue(enabled);
                QCOMPARE(qAlpha(grey), qAlpha(enabled));
                QVERIFY(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey));
            }
        QVERIFY(coloured);
        QVERIFY(opaquePixels(disabled) > 0);
    }

    // No picture files are carried any more: every picture above is drawn by code.
    void noPictureFiles()
    {
        QStringList found;
        for (QDirIterator it(QStringLiteral(":/"), QDirIterator::Subdirectories); it.hasNext();) {
            it.next();
            if (it.fileInfo().isFile() && it.fileInfo().suffix() == QLatin1String("svg"))
                found << it.filePath();
        }
        QCOMPARE(found, QStringList());
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
