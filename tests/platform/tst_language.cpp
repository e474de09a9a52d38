// The language of the windows: French for a French-speaking user, English for everyone else,
// from the user's languages and from the environment they are read from.

#include "language.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

TEST(Language, FirstFrenchOrEnglishOfTheUserLanguagesDecides)
{
    const struct
    {
        QStringList languages;
        bool french;
    } cases[] = {
        {{u"fr-CA"_qs, u"fr"_qs}, true},
        {{u"fr_CA.UTF-8"_qs}, true},
        {{u"FR"_qs}, true},
        {{u"de-DE"_qs, u"fr"_qs, u"en"_qs}, true},
        {{u"en-US"_qs, u"fr"_qs}, false},
        {{u"fra"_qs, u"frisian"_qs}, false},
        {{u"C"_qs}, false},
        {{}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(prefersFrench(c.languages), c.french) << c.languages.join(u':').toStdString();
}

// The probe runs with nothing of the test's environment but the variables of a case: the
// locale is read when the application starts, before anything could change it.
TEST(Language, TheEnvironmentDecidesAsGettextWould)
{
    const struct
    {
        const char *environment;
        const char *language;
    } cases[] = {
        {"LANG=fr_CA.UTF-8", "fr"},
        {"LANG=fr_FR.UTF-8", "fr"},
        {"LANG=fr", "fr"},
        {"LANG=en_CA.UTF-8", "en"},
        {"LANG=de_DE.UTF-8", "en"},
        {"LANG=C.UTF-8", "en"},
        {"", "en"},
        {"LANG=en_US.UTF-8 LANGUAGE=fr:en", "fr"},
        {"LANG=fr_CA.UTF-8 LANGUAGE=en:fr", "en"},
        {"LANG=de_DE.UTF-8 LANGUAGE=de:fr", "fr"},
        {"LANG=en_US.UTF-8 LC_MESSAGES=fr_CA.UTF-8", "fr"},
        {"LANG=fr_CA.UTF-8 LC_MESSAGES=en_US.UTF-8", "en"},
        {"LANG=en_US.UTF-8 LC_ALL=fr_CA.UTF-8", "fr"},
        {"LANG=fr_CA.UTF-8 LC_ALL=C", "en"},
        {"LANG=fr_CA.UTF-8 LC_ALL=C.UTF-8", "en"},
        // LANGUAGE counts only for a messages locale other than C or POSIX, as in gettext.
        {"LANGUAGE=fr LC_ALL=C", "en"},
        {"LANGUAGE=fr", "en"},
        {"LANGUAGE=fr LANG=C.UTF-8", "fr"},
    };
    for (const auto &c : cases) {
        QProcessEnvironment environment;
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        for (const QString &assignment :
             QString::fromLatin1(c.environment).split(u' ', Qt::SkipEmptyParts))
            environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(UI_LANGUAGE_PROBE), {});
        ASSERT_TRUE(probe.waitForFinished(30000)) << c.environment;
        const QString output = QString::fromUtf8(probe.readAllStandardOutput());
        EXPECT_EQ(output.section(u' ', 0, 0).toStdString(), c.language)
            << "environment: \"" << c.environment
            << "\", Qt's languages: " << output.section(u' ', 1).trimmed().toStdString();
    }
}
