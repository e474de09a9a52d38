#include "regionalsettings.h"

#include "utf.h"

#include <climits>
#include <clocale>
#include <cwchar>

#include <locale.h> // newlocale, uselocale: the conversion runs in the category's own locale

namespace {

bool offered(int field)
{
    return field != CHAR_MAX && field >= 0;
}

int positivePattern(bool symbolFirst, bool space)
{
    if (symbolFirst)
        return space ? 2 : 0;
    return space ? 3 : 1;
}

// The C library's sign positions: 0 parentheses, 1 sign before quantity and symbol, 2 sign
// after them, 3 sign right before the symbol, 4 sign right after the symbol.
int negativePattern(bool symbolFirst, bool space, int signPosition)
{
    if (symbolFirst) {
        switch (signPosition) {
        case 0:
            return space ? 14 : 0; // ($ n)  ($n)
        case 1:
        case 3:
            return space ? 9 : 1; // -$ n   -$n
        case 2:
            return space ? 11 : 3; // $ n-   $n-
        case 4:
            return space ? 12 : 2; // $ -n   $-n
        }
    } else {
        switch (signPosition) {
        case 0:
            return space ? 15 : 4; // (n $)  (n$)
        case 1:
            return space ? 8 : 5; // -n $   -n$
        case 3:
            return space ? 13 : 6; // n- $   n-$
        case 2:
        case 4:
            return space ? 10 : 7; // n $-   n$-
        }
    }
    return 0;
}

} // namespace

RegionalSettings regionalSettingsFromConventions(const LocaleConventions &c)
{
    RegionalSettings settings;
    if (!c.currencySymbol.empty())
        settings.currencySymbol = c.currencySymbol;
    if (offered(c.pCsPrecedes) && offered(c.pSepBySpace))
        settings.positiveCurrencyPattern = positivePattern(c.pCsPrecedes != 0, c.pSepBySpace != 0);
    if (offered(c.nCsPrecedes) && offered(c.nSepBySpace) && offered(c.nSignPosn))
        settings.negativeCurrencyPattern =
            negativePattern(c.nCsPrecedes != 0, c.nSepBySpace != 0, c.nSignPosn);
    if (!c.monThousandsSep.empty())
        settings.thousandsSeparator = c.monThousandsSep;
    else if (!c.thousandsSep.empty())
        settings.thousandsSeparator = c.thousandsSep;
    if (!c.decimalPoint.empty())
        settings.decimalSeparator = c.decimalPoint;
    return settings;
}

RegionalSettings currentRegionalSettings()
{
    const std::lconv *lc = std::localeconv();
    LocaleConventions c{
        lc->currency_symbol ? lc->currency_symbol : "",
        lc->mon_thousands_sep ? lc->mon_thousands_sep : "",
        lc->thousands_sep ? lc->thousands_sep : "",
        lc->decimal_point ? lc->decimal_point : "",
        lc->p_cs_precedes,
        lc->p_sep_by_space,
        lc->n_cs_precedes,
        lc->n_sep_by_space,
        lc->n_sign_posn,
    };
    return regionalSettingsFromConventions(c);
}

std::string localeTextToUtf8(const std::string &text, const char *localeName)
{
    locale_t locale = newlocale(LC_CTYPE_MASK, localeName ? localeName : "", locale_t{});
    if (!locale)
        return text;
    const locale_t previous = uselocale(locale);
    std::string out;
    std::mbstate_t state{};
    const char *next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        wchar_t c = 0;
        std::size_t used = std::mbrtowc(&c, next, left, &state);
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
            c = 0xFFFD;
            used = 1;
            state = {};
        } else if (used == 0) {
            used = 1; // an embedded NUL
        }
        AppendUtf8(out, static_cast<char32_t>(c));
        next += used;
        left -= used;
    }
    uselocale(previous);
    freelocale(locale);
    return out;
}

RegionalSettings currentRegionalSettingsUtf8()
{
    RegionalSettings settings = currentRegionalSettings();
    const std::string monetary = std::setlocale(LC_MONETARY, nullptr);
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    settings.currencySymbol = localeTextToUtf8(settings.currencySymbol, monetary.c_str());
    // The grouping character comes from LC_MONETARY, or from LC_NUMERIC where that has none;
    // the two categories share one character set in every real setting.
    settings.thousandsSeparator = localeTextToUtf8(settings.thousandsSeparator, monetary.c_str());
    settings.decimalSeparator = localeTextToUtf8(settings.decimalSeparator, numeric.c_str());
    return settings;
}
