#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <mutex>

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

// Qt's own texts (the buttons of a message box, the file dialog), from Qt's translations, read
// the first time Qt asks for one of them: a run that shows none of Qt's own texts never maps the
// file.
class QtOwnTexts final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        // Asked at every change of language; French is written left to right, the default.
        if (qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
            return {};
        std::call_once(m_loaded, [this] {
            // Without it they stay English.
            (void)m_texts.load(QStringLiteral("qtbase_fr"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        });
        return m_texts.translate(context, sourceText, disambiguation, n);
    }

private:
    mutable std::once_flag m_loaded;
    // Not installed itself, so that loading it announces no change of language.
    mutable QTranslator m_texts;
};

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
    // Owned by the application, so that they outlive every text they translate. The translator
    // installed last is asked first: ours, for every window's texts, then Qt's.
    QCoreApplication::installTranslator(new QtOwnTexts(application));
    auto *ours = new QTranslator(application);
    if (ours->load(QStringLiteral(":/i18n/ratewright_fr.qm")))
        QCoreApplication::installTranslator(ours);
    return true;
}
