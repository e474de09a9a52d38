#include <QDirIterator>
#include <QSvgRenderer>
#include <QTest>

// The pictures the windows load from the program's compiled resources: each one there, valid
// SVG, drawn at its design size, and no other picture among them.
namespace {

struct Picture
{
    const char *name;
    QSize size;
};

// Every picture the program carries, with its design size.
const Picture kPictures[] = {
    {"logo", {68, 93}}, {"print", {20, 20}}, {"info", {20, 20}},    {"help", {20, 20}},
    {"exit", {20, 20}}, {"agree", {20, 20}}, {"banner", {400, 35}}, {"namestrip", {23, 170}},
};

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void pictureIsValidAtItsSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        for (const Picture &picture : kPictures)
            QTest::newRow(picture.name)
                << QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(picture.name))
                << picture.size;
    }

    void pictureIsValidAtItsSize()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QVERIFY2(QFile::exists(file), qPrintable(file));
        QSvgRenderer renderer(file);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.defaultSize(), size);
    }

    void noOtherPictures()
    {
        QStringList found;
        for (QDirIterator it(QStringLiteral(":/pictures"), QDirIterator::Subdirectories);
             it.hasNext();) {
            it.next();
            if (it.fileInfo().isFile())
                found << it.fileName();
        }
        found.sort();
        QStringList expected;
        for (const Picture &picture : kPictures)
            expected << QLatin1String(picture.name) + QStringLiteral(".svg");
        expected.sort();
        QCOMPARE(found, expected);
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
