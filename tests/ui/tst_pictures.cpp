#include <QDirIterator>
#include <QSvgRenderer>
#include <QTest>

// The pictures the windows load from the program's compiled resources: each one there, valid
// SVG, drawn at its design size, and no other picture among them.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void pictureIsValidAtItsSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("logo") << QStringLiteral(":/pictures/logo.svg") << QSize(68, 93);
        for (const char *name : {"print", "info", "help", "exit", "agree"})
            QTest::newRow(name) << QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name))
                                << QSize(20, 20);
        QTest::newRow("banner") << QStringLiteral(":/pictures/banner.svg") << QSize(400, 35);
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
        QCOMPARE(found, QStringList({QStringLiteral("agree.svg"), QStringLiteral("banner.svg"),
                                     QStringLiteral("exit.svg"), QStringLiteral("help.svg"),
                                     QStringLiteral("info.svg"), QStringLiteral("logo.svg"),
                                     QStringLiteral("print.svg")}));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
