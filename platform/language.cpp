#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool prefersFrench(const QStringList &uiLanguages)
{
    for (const QString &name : uiLanguages) {
        // "fr", "fr-CA", "fr_CA.UTF-8": the language is the letters before the first separator.
        qsizetype end = 0;
        while (end < name.size() && name[end].isLetter())
            ++end;
        const QStringView language = QStringView(name).first(end);
        if (language.compare(QLatin1String("fr"), Qt::CaseInsensitive) == 0)
            return true;
        if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return false;
}

namespace {

// The messages locale, as the C library takes it: the first of LC_ALL, LC_MESSAGES and LANG that
// is set.
QByteArray messagesLocale()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

} // namespace

bool installUserLanguage()
{
    // Qt reads LANGUAGE whatever the locale; gettext passes it over under the C locale, which a
    // user sets to have the programs' own texts.
    const QByteArray messages = messagesLocale();
    if (messages.isEmpty() || messages == "C" || messages == "POSIX")
        return false;
    if (!prefersFrench(QLocale::system().uiLanguages()))
        return false;
    QCoreApplication *application = QCoreApplication::instance();
    // Owned by the application, so that they outlive every text they translate.
    auto *ours = new QTranslator(application);
    if (ours->load(QStringLiteral(":/i18n/ratewright_fr.qm")))
        QCoreApplication::installTranslator(ours);
    // Qt's own buttons and dialogs (OK, the file dialog); without the package they stay English.
    auto *qt = new QTranslator(application);
    if (qt->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    return true;
}
