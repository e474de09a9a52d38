#pragma once

#include <QStringList>

// The windows and the report speak French to a user whose languages put French before English,
// and English (the texts in the code) to everyone else. Amounts do not depend on it: they follow
// the regional settings (regional.h).

// Whether the first of `uiLanguages` (as QLocale::uiLanguages() gives them, "fr-CA", "fr_FR",
// "en", "C") that is French or English is French. Languages without a translation are passed
// over, as gettext passes over those it has no catalogue for.
bool prefersFrench(const QStringList &uiLanguages);

// Installs the French texts, ours and Qt's own dialogs', when the user's environment asks for
// French (QLocale::system(), read from LANGUAGE, LC_ALL, LC_MESSAGES and LANG; under the C locale
// LANGUAGE is passed over, as gettext does). Under English nothing is loaded. Call once the
// application object exists and before any window is made. Returns whether French is in force.
bool installUserLanguage();
