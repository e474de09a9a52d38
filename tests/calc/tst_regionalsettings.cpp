/*
 * Checks how regional currency settings come from the C library's locale conventions: the mapping
 * of the lconv layout flags to positive and negative currency patterns, the settings read from the
 * current locale, and the conversion of locale texts to UTF-8. Tests that switch the process
 * locale set it back to "C" at the end, because setlocale changes global state that later tests
 * read.
 */
#include "chartformats.h"
#include "regionalsettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>

namespace {

// The five flags follow lconv: whether the symbol precedes and whether a space separates it, first
// for positive and then for negative amounts, followed by the negative sign's position.
LocaleConventions conventions(const char *symbol, int pPrecedes, int pSpace, int nPrecedes,
                              int nSpace, int signPosition)
{
    return {symbol, ",", ",", ".", pPrecedes, pSpace, nPrecedes, nSpace, signPosition};
}

} // namespace

TEST(RegionalSettings, TheCLocaleOffersNothing)
{
    // CHAR_MAX is the C library's mark for a value the locale does not give; together with an
    // empty symbol, this leaves every field at its default.
    const LocaleConventions c{"", "", "", ".", CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX, CHAR_MAX};
    EXPECT_EQ(regionalSettingsFromConventions(c), RegionalSettings{});
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    EXPECT_EQ(currentRegionalSettings(), RegionalSettings{});
}

TEST(RegionalSettings, PatternsFromTheLocaleLayout)
{
    struct Case
    {
        LocaleConventions c;
        int positive, negative;
    };
    // Sign position 0 means parentheses, 1 a sign before amount and symbol, 2 after both, 3 just
    // before the symbol and 4 just after it. Together with the symbol's place and spacing this
    // picks a negative pattern: symbol after with a space plus parentheses gives 15. Positive
    // flags (1,0), (0,0), (1,1) and (0,1) give patterns 0 to 3.
    const Case cases[] = {
        {conventions("$", 1, 0, 1, 0, 1), 0, 1},  // en_US: -$4,000.00
        {conventions("$", 1, 0, 1, 0, 0), 0, 0},  // ($4,000.00)
        {conventions("$", 0, 1, 0, 1, 0), 3, 15}, // fr_CA: (4 000,00 $)
        {conventions("€", 0, 1, 0, 1, 1), 3, 8},  // de_DE: -4.000,00 €
        {conventions("$", 1, 1, 1, 1, 4), 2, 12}, // $ -n
        {conventions("$", 0, 0, 0, 0, 3), 1, 6},  // n-$
        {conventions("$", 1, 0, 1, 0, 2), 0, 3},  // $n-
    };
    for (const Case &k : cases) {
        const RegionalSettings s = regionalSettingsFromConventions(k.c);
        EXPECT_EQ(s.positiveCurrencyPattern, k.positive);
        EXPECT_EQ(s.negativeCurrencyPattern, k.negative);
        EXPECT_EQ(s.currencySymbol, k.c.currencySymbol);
    }
}

TEST(RegionalSettings, InstalledLocales)
{
    struct Case
    {
        const char *locale;
        const char *minus4000;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "-$4,000.00"},
        {"en_CA.UTF-8", "-$4,000.00"},
        {"fr_CA.UTF-8", "(4\u202f000,00 $)"},
        {"de_DE.UTF-8", "-4.000,00 €"},
    };
    for (const Case &c : cases) {
        // A missing locale counts as a failure, not a skip.
        if (!std::setlocale(LC_ALL, c.locale)) {
            ADD_FAILURE() << c.locale << " is not installed (scripts/install-deps.sh generates it)";
            continue;
        }
        // currentRegionalSettings reads whichever locale setlocale last made current.
        EXPECT_EQ(FormatCurrency(-4000, currentRegionalSettings()), c.minus4000) << c.locale;
    }
    std::setlocale(LC_ALL, "C");
}

// Locales whose texts are not UTF-8; scripts/install-deps.sh generates them.
TEST(RegionalSettings, LegacyCharsetsBecomeUtf8)
{
    struct Case
    {
        const char *locale;
        const char *symbol, *thousands, *decimal;
    };
    const Case cases[] = {
        {"ru_RU.KOI8-R", "\u0440\u0443\u0431", "\u00a0", ","},
        {"ja_JP.EUC-JP", "\uffe5", ",", "."},
    };
    for (const Case &c : cases) {
        if (!std::setlocale(LC_ALL, c.locale)) {
            ADD_FAILURE() << c.locale << " is not installed (scripts/install-deps.sh generates it)";
            continue;
        }
        // The UTF-8 variant converts the locale's symbol and separators to UTF-8.
        const RegionalSettings s = currentRegionalSettingsUtf8();
        EXPECT_EQ(s.currencySymbol, c.symbol) << c.locale;
        EXPECT_EQ(s.thousandsSeparator, c.thousands) << c.locale;
        EXPECT_EQ(s.decimalSeparator, c.decimal) << c.locale;
        // The raw texts stay in the locale's charset, for output in that locale.
        EXPECT_NE(currentRegionalSettings().currencySymbol, c.symbol) << c.locale;
    }
    std::setlocale(LC_ALL, "C");
}

TEST(RegionalSettings, localeTextToUtf8)
{
    // The charset comes from the named locale.
    EXPECT_EQ(localeTextToUtf8("\xD2\xD5\xC2", "ru_RU.KOI8-R"), "\u0440\u0443\u0431");
    EXPECT_EQ(localeTextToUtf8("\xE2\x80\xAF", "fr_CA.UTF-8"), "\u202f");
    EXPECT_EQ(localeTextToUtf8("a\xFFz", "en_US.UTF-8"), "a\ufffdz"); // a byte that is no character
    EXPECT_EQ(localeTextToUtf8("$", "C"), "$");
    // An unknown locale leaves the bytes as they are.
    EXPECT_EQ(localeTextToUtf8("\xA4", "no_SUCH.locale"), "\xA4");
}
