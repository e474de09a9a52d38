#include "regional.h"

#include <QString>

const RegionalSettings &userRegionalSettings()
{
    // The application object has set the C library's locale from the environment by now.
    static const RegionalSettings settings = currentRegionalSettingsUtf8();
    return settings;
}

QChar userDecimalSeparator()
{
    const QString separator = QString::fromStdString(userRegionalSettings().decimalSeparator);
    return separator.size() == 1 ? separator.front() : QLatin1Char('.');
}
