// The windows made at start-up load only the fonts their texts are set in: every text is Arial,
// and the splash screen's is Times New Roman. A widget that measured itself in the desktop's font
// before being given its own would load one more font file, some hundreds of KiB of memory, for
// nothing the user sees.

#include "Main.h"
#include "Preview.h"
#include "Qrchart.h"
#include "application.h"
#include "splash.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

namespace {

// The font files this process has mapped.
QSet<QString> mappedFontFiles()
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
        for (const char *suffix : {".ttf", ".otf", ".ttc", ".pfb"}) {
            if (path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
                files.insert(path);
        }
    }
    return files;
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

class StartFontsTest : public QObject
{
    Q_OBJECT

private slots:
    void startUpWindowsLoadOnlyTheirOwnFonts()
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
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    StartFontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_start_fonts.moc"
