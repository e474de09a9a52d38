/*
 * Registers an object as Qt's handler for the schemes in kSchemes, and opens each URL by starting
 * xdg-open detached, with its input, output and error bound to the null device. install() parents
 * the handler to the application object, and the destructor removes the registrations.
 */
#include "urlopener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

const char *const kSchemes[] = {"http", "https", "mailto"};

} // namespace

void UrlOpener::install()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    auto *opener = new UrlOpener(QCoreApplication::instance());
    for (const char *scheme : kSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), opener, "openUrl");
}

UrlOpener::~UrlOpener()
{
    // Unregistered before QObject's destructor runs: Qt warns about handlers destroyed while
    // registered.
    for (const char *scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

bool UrlOpener::open(const QUrl &url)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // A missing xdg-open or an invalid URL returns false without starting anything.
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

void UrlOpener::openUrl(const QUrl &url)
{
    open(url);
}
