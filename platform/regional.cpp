#include "regional.h"

#include <QString>

const RegionalSettings &UserRegionalSettings()
{
    // The application object has set the C library's locale from the environment by now.
    static const RegionalSettings settings = CurrentRegionalSettingsUtf8();
    return settings;
}

QChar UserDecimalSeparator()
{
    const QString separator = QString::fromStdString(UserRegionalSettings().decimalSeparator);
    return separator.size() == 1 ? separator.front() : QLatin1Char('.');
}
