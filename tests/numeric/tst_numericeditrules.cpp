// The editing rules of the numeric entry field without a widget: the edge cases, written in the
// field notation, then one test for each rule.

#include "fieldnotation.h"
#include "matherrors.h"
#include "numericeditrules.h"
#include "testtable.h"
#include "utf.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::u16string u16(std::string_view s)
{
    // Test literals are UTF-8 and the rules work in UTF-16, so every text crosses these two
    // converters.
    return Utf8ToUtf16(s);
}
std::string u8(std::u16string_view s)
{
    return Utf16ToUtf8(s);
}

// One case of the shared table of edge cases.
struct Row
{
    int decimals;
    int maxLength;
    // before and after are field notation, with ^ for the caret or [..] for the selection; keys is
    // a whitespace-separated list of tokens for ApplyKeyToken; note is printed only when a row
    // fails.
    std::string before;
    std::string keys;
    std::string after;
    std::string note;
};

std::vector<Row> readEdgeCases()
{
    std::vector<Row> rows;
    for (const std::vector<std::string> &cells : ReadTestTable("numeric-edge-cases.tsv")) {
        // A row with fewer than five cells stops the whole read with an exception instead of being
        // skipped; the sixth cell, the note, is optional.
        if (cells.size() < 5)
            throw std::runtime_error("an edge case needs five cells: " + cells[0]);
        // std::stoi throws on a decimals or maxLength cell that does not start with a number.
        rows.push_back({std::stoi(cells[0]), std::stoi(cells[1]), cells[2], cells[3], cells[4],
                        cells.size() > 5 ? cells[5] : std::string()});
    }
    return rows;
}

const std::vector<Row> &edgeCases()
{
    // The table is read once, on the first call, and shared by allCases, every parameterized row
    // and AreRead.
    static const std::vector<Row> rows = readEdgeCases();
    return rows;
}

// The rows run with "." and again with "," as the separator ("." in the notation stands for it).
struct Case
{
    // Index into edgeCases(), zero-based; PrintTo and the test names show it plus one.
    std::size_t row;
    char separator;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << "row " << c.row + 1 << " with '" << c.separator << "'";
}

std::string withSeparator(std::string text, char separator)
{
    // Every point is replaced, including points in the key tokens, so a typed "." becomes a typed
    // ",": "1^.00" with ',' gives "1^,00".
    for (char &c : text) {
        if (c == '.')
            c = separator;
    }
    return text;
}

FieldState parse(const std::string &notation)
{
    FieldState state;
    std::string error;
    // EXPECT rather than ASSERT, so on a parse error the failure is recorded and a default
    // FieldState is returned.
    EXPECT_TRUE(ParseFieldState(u16(notation), state, error)) << notation << ": " << error;
    return state;
}

std::string format(const NumericEditRules &rules)
{
    return u8(FormatFieldState(StateOf(rules)));
}

class EdgeCaseTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(EdgeCaseTable, Row)
{
    const Row &row = edgeCases()[GetParam().row];
    const char separator = GetParam().separator;
    NumericEditRules rules(static_cast<char16_t>(separator));
    rules.AssignDecimals(row.decimals);
    rules.SetMaxLength(row.maxLength);
    LoadState(rules, parse(withSeparator(row.before, separator)));
    // Round-tripping the start state first stops a row whose before the rules would not show as
    // written, so a notation mistake is not reported as an editing fault.
    ASSERT_EQ(format(rules), withSeparator(row.before, separator));

    // One clipboard serves every token of the row, so a CUT token can feed a later paste in the
    // same row.
    std::u16string clipboard;
    std::istringstream keys(withSeparator(row.keys, separator));
    std::string token;
    while (keys >> token) {
        std::string error;
        ASSERT_TRUE(ApplyKeyToken(rules, token, clipboard, error)) << error;
    }
    EXPECT_EQ(format(rules), withSeparator(row.after, separator))
        << "D=" << row.decimals << " " << row.before << " | keys " << row.keys << " | " << row.note;
    // Beyond matching the expected notation, the resulting text must be canonical for the field's
    // decimals and separator.
    EXPECT_TRUE(IsCanonicalFieldText(rules.Text(), rules.Decimals(), rules.DecimalSeparator()));
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    // All rows run with '.' first, then all again with ',', giving twice as many cases as rows.
    for (char separator : {'.', ','}) {
        for (std::size_t i = 0; i < edgeCases().size(); ++i)
            cases.push_back({i, separator});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, EdgeCaseTable, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             // Names such as "Row3_comma" keep the one-based row number visible in
                             // test output.
                             return "Row" + std::to_string(info.param.row + 1) +
                                    (info.param.separator == '.' ? "_point" : "_comma");
                         });

// An unreadable table or a short row throws while the cases are made; an empty one would pass.
TEST(EdgeCases, AreRead)
{
    EXPECT_FALSE(edgeCases().empty());
}

// A field loaded from the notation.
NumericEditRules field(int decimals, const std::string &state)
{
    // The separator is the default point and no MaxLength is set, unlike the edge-case rows.
    NumericEditRules rules;
    rules.AssignDecimals(decimals);
    LoadState(rules, parse(state));
    return rules;
}

void keys(NumericEditRules &rules, const std::string &tokens)
{
    std::u16string clipboard;
    std::istringstream in(tokens);
    std::string token;
    while (in >> token) {
        std::string error;
        // An ASSERT failure here returns only from this helper; the calling test goes on to its
        // own checks.
        ASSERT_TRUE(ApplyKeyToken(rules, token, clipboard, error)) << error;
    }
}

TEST(NumericEditRules, NewFieldShowsZero)
{
    NumericEditRules rules;
    // A new field holds Value 0 with two decimals, and its FormatMask is the text a zero value
    // would show.
    EXPECT_EQ(u8(rules.Text()), "0.00");
    EXPECT_EQ(rules.Value(), 0.0);
    EXPECT_EQ(rules.Decimals(), 2);
    EXPECT_EQ(rules.FormatMask(), "0.00");
    EXPECT_EQ(rules.MaxLength(), 0);
    EXPECT_FALSE(rules.ReadOnly());

    NumericEditRules comma(u',');
    EXPECT_EQ(u8(comma.Text()), "0,00");
}

TEST(NumericEditRules, DecimalsAreClampedAndReformatTheText)
{
    NumericEditRules rules;
    // Out-of-range decimals are clamped to 0..9, and both the text and FormatMask follow at once:
    // 9 gives nine zeros after the point, 0 gives a bare "0".
    rules.SetDecimals(12);
    EXPECT_EQ(rules.Decimals(), 9);
    EXPECT_EQ(u8(rules.Text()), "0.000000000");
    EXPECT_EQ(rules.FormatMask(), "0.000000000");
    rules.SetDecimals(-3);
    EXPECT_EQ(rules.Decimals(), 0);
    EXPECT_EQ(u8(rules.Text()), "0");
    EXPECT_EQ(rules.FormatMask(), "0");

    rules.SetDecimals(3);
    rules.SetValue(8.75);
    EXPECT_EQ(u8(rules.Text()), "8.750");
    rules.SetDecimals(1);
    EXPECT_EQ(u8(rules.Text()), "8.8");
    rules.SetDecimals(3);
    EXPECT_EQ(u8(rules.Text()), "8.800"); // the lost digits stay lost
}

TEST(NumericEditRules, ValueIsWrittenWithTheFieldsDecimals)
{
    struct C
    {
        int decimals;
        double value;
        const char *text;
        double read; // Value after the write
    };
    const C cases[] = {
        {2, 0.125, "0.13", 0.13}, {2, 100000, "100000.00", 100000}, {0, -2.5, "-3", -3},
        {0, 25, "25", 25},        {3, 8.75, "8.750", 8.75},
    };
    for (const C &c : cases) {
        NumericEditRules rules;
        rules.SetDecimals(c.decimals);
        // Value read back is the number of the rounded text, not the value written: 0.125 becomes
        // "0.13" and reads as 0.13.
        rules.SetValue(c.value);
        EXPECT_EQ(u8(rules.Text()), c.text) << c.value;
        EXPECT_EQ(rules.Value(), c.read) << c.value;
    }
}

TEST(NumericEditRules, RangeCheck)
{
    struct C
    {
        double min, max;
        const char *text;
        bool violated;
    };
    const C cases[] = {
        // MinValue equal to MaxValue (both 0 by default): never out of range, the text is not
        // even read.
        {0, 0, "-5", false},
        {0, 0, "abc", false},
        {1, 999, "0", true},
        {1, 999, "1", false},
        {1, 999, "999", false},
        {1, 999, "1000", true},
        // MinValue above MaxValue: every number is out of range.
        {10, 5, "-1", true},
        {10, 5, "5", true},
        {10, 5, "7", true},
        {10, 5, "10", true},
        {10, 5, "11", true},
    };
    // RangeViolated reads the text set just before, so the min and max take effect only through
    // that text.
    for (const C &c : cases) {
        NumericEditRules rules;
        rules.SetMinValue(c.min);
        rules.SetMaxValue(c.max);
        rules.SetText(u16(c.text));
        EXPECT_EQ(rules.RangeViolated(), c.violated) << c.min << ".." << c.max << ": " << c.text;
    }
    NumericEditRules rules;
    rules.SetMinValue(1);
    rules.SetMaxValue(999);
    rules.SetText(u"x");
    // With a real range the text must be parsed, so a non-number throws here, unlike the "abc"
    // case with min equal to max.
    EXPECT_THROW(rules.RangeViolated(), EConvertError);
}

TEST(NumericEditRules, ATextThatIsNotANumberRaisesTheConversionError)
{
    for (const char *text : {"", "12a"}) {
        NumericEditRules rules;
        rules.SetText(u16(text));
        try {
            rules.Value();
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const EConvertError &e) {
            // For the empty text the message reads "'' is not a valid floating point value".
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
    // Decimals are stored even when the reformatting fails.
    NumericEditRules rules;
    rules.SetText(u"12a");
    EXPECT_THROW(rules.SetDecimals(4), EConvertError);
    EXPECT_EQ(rules.Decimals(), 4);
    // The failed reformat leaves the text exactly as it was.
    EXPECT_EQ(u8(rules.Text()), "12a");
}

TEST(NumericEditRules, OnKeyPressSeesEveryCharacterFirstAndMayReplaceOrClearIt)
{
    NumericEditRules rules = field(2, "[0.00]");
    std::u16string seen;
    rules.OnKeyPress = [&](char16_t &c) {
        seen += c;
        if (c == u'x')
            c = u'5';
        else if (c == u'9')
            c = NumericEditRules::kNone;
    };
    // Each pasted character goes to OnKeyPress first: 'x' is turned into '5' and '9' is cleared to
    // kNone, so "1x9" over [0.00] inserts only "15".
    rules.Paste(u"1x9");
    EXPECT_EQ(u8(seen), "1x9");
    EXPECT_EQ(format(rules), "15^.00");

    // A cleared character still removes the selection: the selection goes before the filter.
    rules.SelectAll();
    rules.KeyPress(u'9');
    // The whole selection is removed and the field falls back to "0.00" with the caret before the
    // separator; the cleared '9' adds nothing.
    EXPECT_EQ(format(rules), "0^.00");
}

TEST(NumericEditRules, ReadOnlyFieldRefusesEditsButRaisesOnKeyPress)
{
    NumericEditRules rules = field(2, "[25.00]");
    rules.SetReadOnly(true);
    int presses = 0;
    rules.OnKeyPress = [&](char16_t &) { ++presses; };
    rules.KeyPress(u'7');
    rules.KeyPress(NumericEditRules::kBackspace);
    int key = NumericEditRules::kVkDelete;
    rules.KeyDown(key);
    EXPECT_EQ(key, NumericEditRules::kVkDelete); // not handled, not consumed
    EXPECT_TRUE(rules.Cut().empty());
    rules.Paste(u"5");
    EXPECT_EQ(format(rules), "[25.00]");
    // Only the two KeyPress calls raise OnKeyPress; the KeyDown, Cut and Paste calls add no
    // presses and change nothing.
    EXPECT_EQ(presses, 2);
    // Copy is still returned as a request, since it does not change the text.
    EXPECT_EQ(rules.KeyPress(NumericEditRules::kCtrlC), NumericEditRules::Request::Copy);
}

TEST(NumericEditRules, CopyPasteAndCutCharactersAreRequests)
{
    NumericEditRules rules = field(2, "1[23].45");
    EXPECT_EQ(rules.KeyPress(NumericEditRules::kCtrlC), NumericEditRules::Request::Copy);
    EXPECT_EQ(rules.KeyPress(NumericEditRules::kCtrlV), NumericEditRules::Request::Paste);
    EXPECT_EQ(rules.KeyPress(NumericEditRules::kCtrlX), NumericEditRules::Request::Cut);
    EXPECT_EQ(format(rules), "1[23].45"); // a request leaves the selection in place
    // Cut returns the selected "23" and leaves a caret where the selection began.
    EXPECT_EQ(u8(rules.Cut()), "23");
    EXPECT_EQ(format(rules), "1^.45");

    // Inside a paste they are dropped, not carried out.
    rules.Paste(u"\x16"
                u"7\x18"
                u"8\x03");
    // Of "\x16 7 \x18 8 \x03" only 7 and 8 are inserted at the caret, giving 178.
    EXPECT_EQ(format(rules), "178^.45");
}

TEST(NumericEditRules, KeyDownHandlesOnlyDelete)
{
    NumericEditRules rules = field(2, "2^5.00");
    int key = 65;
    rules.KeyDown(key);
    EXPECT_EQ(key, 65);
    EXPECT_EQ(format(rules), "2^5.00");
    key = NumericEditRules::kVkDelete;
    rules.KeyDown(key);
    // A handled Delete is consumed by setting the key to 0; any other key is left as passed and
    // does nothing.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(format(rules), "2^.00");
}

TEST(NumericEditRules, DeleteSelectionNeverEmptiesTheField)
{
    struct C
    {
        int decimals;
        const char *before, *after;
    };
    const C cases[] = {
        {2, "[100000.00]", "0^.00"}, {2, "[-25.00]", "^0.00"}, {0, "[-7]", "^0"},
        {3, "12.[345]", "12.^000"},  {2, "1[2.3]4", "1^.40"},
    };
    for (const C &c : cases) {
        NumericEditRules rules = field(c.decimals, c.before);
        rules.DeleteSelection();
        EXPECT_EQ(format(rules), c.after) << c.before;
    }
}

TEST(NumericEditRules, DeleteCharacterCases)
{
    struct C
    {
        int d;
        const char *before;
        NumericEditRules::DeleteKind kind;
        const char *after;
    };
    using K = NumericEditRules::DeleteKind;
    // Removing a fraction digit shifts the later digits left and appends a zero, so the number of
    // fraction digits stays equal to the decimals.
    const C cases[] = {
        {2, "^1.00", K::Backspace, "^1.00"},    // nothing before the caret
        {2, "1.00^", K::Delete, "1.00^"},       // nothing after the caret
        {0, "-5^", K::Backspace, "-^0"},        // the last digit after a sign becomes 0
        {0, "7^", K::Backspace, "0^"},          // the only digit becomes 0
        {0, "^7", K::Delete, "0^"},             // the same by Delete
        {0, "-^57", K::Delete, "-^7"},          // of two digits, one is removed
        {0, "^-57", K::Delete, "^57"},          // the sign goes like any character
        {2, "1.2^5", K::Backspace, "1.^50"},    // a fraction digit: zero fills in
        {2, "1.^25", K::Delete, "1.^50"},       // the same by Delete
        {2, "1.^25", K::Backspace, "1^.25"},    // the separator stays, the caret passes it
        {2, "1^.25", K::Delete, "1.^25"},       // the same by Delete
        {2, "-^5.25", K::Delete, "-^0.25"},     // the last integer digit after a sign
        {2, "^5.25", K::Delete, "0^.25"},       // the only integer digit becomes 0
        {2, "-^25.00", K::Backspace, "^25.00"}, // the sign goes like any character
        {2, "12^3.00", K::Backspace, "1^3.00"}, // an integer digit is removed
    };
    for (const C &c : cases) {
        NumericEditRules rules = field(c.d, c.before);
        rules.DeleteCharacter(c.kind);
        EXPECT_EQ(format(rules), c.after) << c.before;
    }
}

TEST(NumericEditRules, WritesPutTheCaretAtTheEndAndUnchangedWritesDoNothing)
{
    NumericEditRules rules = field(2, "1[2].00");
    rules.SetValue(12);
    // A write that produces the current text leaves the selection alone; one that changes it moves
    // the caret to the end.
    EXPECT_EQ(format(rules), "1[2].00"); // same text: nothing happens
    rules.SetValue(13);
    EXPECT_EQ(format(rules), "13.00^");
    rules.SetText(u"13.00");
    EXPECT_EQ(format(rules), "13.00^");
}

TEST(NumericEditRules, NegativeZeroAndLargeNumbers)
{
    NumericEditRules rules;
    // -0.001 rounds to zero at 2 decimals and is written without a minus.
    rules.SetValue(-0.001);
    EXPECT_EQ(u8(rules.Text()), "0.00"); // a negative number that comes to zero has no sign
    rules.SetValue(-0.0);
    EXPECT_EQ(u8(rules.Text()), "0.00");
    rules.SetValue(123456789012345678901.0);
    // 18 significant digits (of the double nearest to the number), then zeros.
    EXPECT_EQ(u8(rules.Text()), "123456789012345684000.00");
    EXPECT_TRUE(IsCanonicalFieldText(rules.Text(), 2, u'.'));
}

TEST(NumericEditRules, AnUnusableSeparatorFallsBackToPoint)
{
    const std::pair<char16_t, char16_t> cases[] = {
        {u'5', u'.'}, {u'-', u'.'}, {u'\0', u'.'}, {u',', u','}, {u'\u066B', u'\u066B'},
    };
    for (const auto &[given, used] : cases)
        EXPECT_EQ(NumericEditRules(given).DecimalSeparator(), used) << int(given);
    NumericEditRules arabic(u'\u066B');
    arabic.SetValue(1.5);
    // SetValue and Value both use the chosen separator, so 1.5 round-trips through "1", separator,
    // "50".
    EXPECT_EQ(arabic.Text(), u"1\u066B50");
    EXPECT_EQ(arabic.Value(), 1.5);
}

TEST(NumericEditRules, NonCanonicalTextsAreEditedWithoutHarm)
{
    // Only a direct write makes these; the rules must still behave.
    for (const char *text : {"", "-", "abc", "..", "5-", "-.-", "1.2.3"}) {
        for (int d : {0, 2, 9}) {
            NumericEditRules rules;
            rules.AssignDecimals(d);
            rules.SetText(u16(text));
            for (int caret = 0; caret <= rules.Length(); ++caret) {
                for (const char *k : {"1", "-", ".", "BS", "DEL", "CUT", "PASTE=9.9-"}) {
                    NumericEditRules copy = rules;
                    copy.SetCaret(caret);
                    keys(copy, k);
                    // Any exception would also fail the test; beyond that, only the selection has
                    // to end inside the text.
                    EXPECT_LE(copy.SelStart() + copy.SelLength(), copy.Length());
                }
            }
        }
    }
}

TEST(FieldNotation, ParseAndFormat)
{
    FieldState s;
    std::string error;
    // The notation marks the caret with ^ or the selection with [..]; here start 2 and length 2
    // cover "34".
    ASSERT_TRUE(ParseFieldState(u"12[34]56.00", s, error));
    EXPECT_EQ(u8(s.text), "123456.00");
    EXPECT_EQ(s.selStart, 2);
    EXPECT_EQ(s.selLength, 2);
    EXPECT_EQ(u8(FormatFieldState(s)), "12[34]56.00");
    ASSERT_TRUE(ParseFieldState(u"-^25.00", s, error));
    EXPECT_EQ(s.selStart, 1);
    EXPECT_EQ(s.selLength, 0);
    ASSERT_TRUE(ParseFieldState(u"1[]2", s, error)); // an empty selection is the caret
    EXPECT_EQ(u8(FormatFieldState(s)), "1^2");

    // Each rejected form lacks exactly one mark: none, two carets, an unbalanced or nested
    // bracket, or a caret beside a selection.
    for (const char16_t *bad : {u"12", u"^1^", u"[1", u"1]", u"[1]^", u"[[1]]", u"]1["}) {
        EXPECT_FALSE(ParseFieldState(bad, s, error)) << u8(bad);
        EXPECT_FALSE(error.empty());
    }
}

TEST(FieldNotation, UnknownKeyTokens)
{
    NumericEditRules rules;
    std::u16string clipboard;
    std::string error;
    // A multi-character token that is not a named key, such as "BS" or "DEL", is refused; a single
    // character is accepted even when UTF-8 spends two bytes on it.
    EXPECT_FALSE(ApplyKeyToken(rules, "12", clipboard, error));
    EXPECT_EQ(error, "unknown key '12'");
    EXPECT_TRUE(ApplyKeyToken(rules, "\xC3\xA9", clipboard, error)); // one character, é
}

TEST(Utf, RoundTrip)
{
    const std::u16string text = u"a\u00e9\u066B\U0001F600z";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    // A lone surrogate encodes as U+FFFD (EF BF BD) and an invalid UTF-8 byte decodes to U+FFFD,
    // so neither converter fails.
    EXPECT_EQ(Utf16ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToUtf16("\xFF"), u"\uFFFD");
}

} // namespace
