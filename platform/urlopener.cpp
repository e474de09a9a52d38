#include "urlopener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

void TUrlOpener::install()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    auto *opener = new TUrlOpener(QCoreApplication::instance());
    for (const char *scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), opener, "openUrl");
}

bool TUrlOpener::open(const QUrl &url)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty() || !url.isValid())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments({QString::fromUtf8(url.toEncoded())});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

void TUrlOpener::openUrl(const QUrl &url)
{
    open(url);
}
