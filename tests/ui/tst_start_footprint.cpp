// The windows made at start-up load only what they show: the fonts their texts are set in (every
// text is Arial, the splash screen's Times New Roman), and not Qt's print support, which the
// report engine loads when it first prepares or prints. A widget that measured itself in the
// desktop's font before being given its own would load one more font file, and the print support
// library would be mapped, some hundreds of KiB of memory each for nothing the user sees.

#include "Main.h"
#include "Preview.h"
#include "Qrchart.h"
#include "application.h"
#include "splash.h"
#include "watchdog.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The files this process has mapped whose names match `pattern`.
QSet<QString> mappedFiles(const QRegularExpression &pattern)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QSet<QString> files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path =
            QString::fromUtf8(line.mid(slash)).remove(QStringLiteral(" (deleted)"));
        if (pattern.match(path).hasMatch())
            files.insert(path);
    }
    return files;
}

QSet<QString> mappedFontFiles()
{
    return mappedFiles(QRegularExpression(QStringLiteral("\\.(ttf|otf|ttc|pfb)$"),
                                          QRegularExpression::CaseInsensitiveOption));
}

QSet<QString> mappedLibraries()
{
    return mappedFiles(QRegularExpression(QStringLiteral("\\.so(\\.[0-9.]+)?$")));
}

// The file fontconfig gives for a pattern such as "Arial:bold".
QString fontFileFor(const QString &pattern)
{
    QProcess match;
    match.start(QStringLiteral("fc-match"),
                {QStringLiteral("-f"), QStringLiteral("%{file}"), pattern});
    if (!match.waitForFinished(10000) || match.exitCode() != 0)
        return {};
    return QString::fromUtf8(match.readAllStandardOutput()).trimmed();
}

} // namespace

class StartFootprintTest : public WatchedTest
{
    Q_OBJECT

private slots:
    void startUpWindowsLoadOnlyWhatTheyShow()
    {
        const QSet<QString> wanted{fontFileFor(QStringLiteral("Arial")),
                                   fontFileFor(QStringLiteral("Arial:bold")),
                                   fontFileFor(QStringLiteral("Times New Roman"))};
        QVERIFY2(!wanted.contains(QString()), "fc-match found no font files");
        QVERIFY2(mappedFontFiles().isEmpty(), "a font was loaded before any window was made");

        TSplashScreen splash;
        splash.show();
        TfrmMain window;
        window.show();
        TFmPreview preview;
        TQRPaymentChart report;
        // Shown windows are exposed and painted, as on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();

        QSet<QString> mapped = mappedFontFiles();
        QVERIFY2(mapped.subtract(wanted).isEmpty(),
                 qPrintable(QStringLiteral("fonts loaded besides Arial and Times New Roman: ") +
                            QStringList(mapped.values()).join(QStringLiteral(", "))));
        const QSet<QString> libraries = mappedLibraries();
        QVERIFY(!libraries.isEmpty());
        for (const QString &library : libraries)
            QVERIFY2(!library.contains(QLatin1String("PrintSupport")), qPrintable(library));
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    StartFootprintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_start_footprint.moc"
