// The editing rules of the numeric entry field without a widget: the table of edge
// cases, written in the field notation, and the cases listed below it.

#include "fieldnotation.h"
#include "matherrors.h"
#include "numericeditrules.h"
#include "utf.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Test strings are written in UTF-8 while the rules work on UTF-16; these two conversions bridge
// them, and the Utf test at the end shows that invalid input becomes U+FFFD rather than failing.
std::u16string u16(std::string_view s)
{
    return Utf8ToUtf16(s);
}
std::string u8(std::u16string_view s)
{
    return Utf16ToUtf8(s);
}

// One step of a row: keys in the replay notation, and the field after them.
struct Step
{
    // Space-separated tokens handed one by one to ApplyKeyToken, such as "4 5", "BS", "DEL" or
    // "PASTE=12a3.4x5".
    std::string keys;
    // The expected field in the notation: the text with ^ for the caret or [..] around the
    // selection, and "." wherever the separator goes.
    std::string after;
};

// A row is replayed on one field: each step starts from the state the previous step left, so a
// step's expectation depends on all the steps before it.
struct Row
{
    int decimals;
    std::string before;
    std::vector<Step> steps;
    // Only printed when a step fails, to point back at the row as the table writes it.
    std::string note; // the row as the table writes it
};

// The table of edge cases. Where the table writes only the text after a step (the sign toggles),
// the caret given here is the one item 7.8 puts there.
const std::vector<Row> kTable = {
    {2, "[0.00]", {{"1 2 3", "123^.00"}}, "1, 2, 3"},
    {2, "123^.00", {{".", "123.^00"}}, "decimal separator"},
    {2, "123.^00", {{"4 5", "123.45^"}, {"6", "123.45^"}}, "4, 5, then 6 (the 6 is refused)"},
    {2, "123.45^", {{"-", "-123.45^"}, {"-", "123.45^"}}, "\"-\", then \"-\" again"},
    {2, "[100000.00]", {{"2", "2^.00"}}, "2"},
    {2, "^250.00", {{"7", "7^50.00"}}, "7 (overwrite)"},
    {2, "250^.00", {{"7", "2507^.00"}}, "7 (insert)"},
    {0, "^25", {{"7", "7^25"}}, "7 (insert)"},
    {2, "-^25.00", {{"-", "2^5.00"}}, "\"-\""},
    {2, "^-25.00", {{"9", "-9^5.00"}}, "9"},
    {2, "25.^00", {{"BS", "25^.00"}}, "Backspace (nothing deleted)"},
    {2, "25^.00", {{"DEL", "25.^00"}}, "Delete (nothing deleted)"},
    {2, "25.^40", {{"DEL", "25.^00"}}, "Delete"},
    {2, "5^.00", {{"BS", "0^.00"}}, "Backspace"},
    {2, "-5^.00", {{"BS", "-^0.00"}}, "Backspace"},
    {0, "-5^", {{"BS", "-^0"}}, "Backspace"},
    {0, "1^05", {{"BS", "^05"}}, "Backspace"},
    {0, "0^", {{"-", "-0^"}, {"4", "-4^"}}, "\"-\", then 4"},
    {2, "12[34]56.00", {{"BS", "12^56.00"}}, "Backspace"},
    {2, "12[34]56.00", {{"DEL", "12^56.00"}}, "Delete"},
    {2, "[-25.00]", {{"DEL", "^0.00"}}, "Delete"},
    {0, "[25]", {{"a", "0^"}}, "a letter (selection gone, letter refused)"},
    {0, "[25]", {{".", "^25"}}, "decimal separator (selection shrunk to its start)"},
    {3, "8.^750", {{"1", "8.1^50"}}, "1"},
    {2, "[0.00]", {{"PASTE=12a3.4x5", "123.45^"}}, "paste of 12a3.4x5"},
};

// The rows run with "." and again with "," as the separator ("." in the notation stands for it).
struct Case
{
    // Zero-based index into kTable; PrintTo and the test name add one so they match the table's
    // counting.
    std::size_t row;
    char separator;
};

// gtest finds this overload by argument-dependent lookup and prints a failing parameter as "row 4
// with ','" instead of raw bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << "row " << c.row + 1 << " with '" << c.separator << "'";
}

// Every '.' becomes the chosen separator, in key tokens too, so with ',' the state "123.^00"
// becomes "123,^00" and "PASTE=12a3.4x5" pastes "12a3,4x5".
std::string withSeparator(std::string text, char separator)
{
    for (char &c : text) {
        if (c == '.')
            c = separator;
    }
    return text;
}

// EXPECT rather than ASSERT because a fatal gtest assertion cannot be used in a function that
// returns a value; on a parse error the failure is recorded and whatever ParseFieldState left in
// state is returned.
FieldState parse(const std::string &notation)
{
    FieldState state;
    std::string error;
    EXPECT_TRUE(ParseFieldState(u16(notation), state, error)) << notation << ": " << error;
    return state;
}

// StateOf takes text and selection out of the rules; they are written back in the notation as
// UTF-8 so results compare directly with the table's strings.
std::string format(const NumericEditRules &rules)
{
    return u8(FormatFieldState(StateOf(rules)));
}

// Empty fixture: each test instance gets its row and separator through GetParam().
class EdgeCaseTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(EdgeCaseTable, Row)
{
    const Row &row = kTable[GetParam().row];
    const char separator = GetParam().separator;
    NumericEditRules rules(static_cast<char16_t>(separator));
    rules.AssignDecimals(row.decimals);
    LoadState(rules, parse(withSeparator(row.before, separator)));
    // Loading must round-trip first; if the rules read the start state differently, every later
    // comparison in the row would be meaningless.
    ASSERT_EQ(format(rules), withSeparator(row.before, separator));

    // One clipboard for the whole row, so a CUT in one step could feed a bare PASTE in a later
    // one.
    std::u16string clipboard;
    for (const Step &step : row.steps) {
        std::istringstream keys(withSeparator(step.keys, separator));
        std::string token;
        while (keys >> token) {
            std::string error;
            // ASSERT stops the row at an unknown token instead of comparing a state that never
            // received the keys.
            ASSERT_TRUE(ApplyKeyToken(rules, token, clipboard, error)) << error;
        }
        EXPECT_EQ(format(rules), withSeparator(step.after, separator))
            << "D=" << row.decimals << " " << row.before << " | " << row.note << " | keys "
            << step.keys;
        // Each row starts from a canonical text, and every step must keep it canonical for the
        // field's decimals and separator.
        EXPECT_TRUE(IsCanonicalFieldText(rules.Text(), rules.Decimals(), rules.DecimalSeparator()));
    }
}

// Every row with '.' first and then with ','; the 25 rows make 50 cases.
std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (char separator : {'.', ','}) {
        for (std::size_t i = 0; i < kTable.size(); ++i)
            cases.push_back({i, separator});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, EdgeCaseTable, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "_point" and "_comma" rather than the separator itself, e.g.
                             // "Row4_comma".
                             return "Row" + std::to_string(info.param.row + 1) +
                                    (info.param.separator == '.' ? "_point" : "_comma");
                         });

// A field loaded from the notation.
NumericEditRules field(int decimals, const std::string &state, int maxLength = 0)
{
    // A default-constructed field uses "." as separator; a maxLength of 0 is also what a new field
    // has.
    NumericEditRules rules;
    rules.AssignDecimals(decimals);
    rules.SetMaxLength(maxLength);
    LoadState(rules, parse(state));
    return rules;
}

// Unlike the table test, the clipboard lives only for one call, so a bare PASTE sees a CUT made
// earlier in the same token string. An ASSERT failing here returns from this helper only; the
// calling test goes on.
void keys(NumericEditRules &rules, const std::string &tokens)
{
    std::u16string clipboard;
    std::istringstream in(tokens);
    std::string token;
    while (in >> token) {
        std::string error;
        ASSERT_TRUE(ApplyKeyToken(rules, token, clipboard, error)) << error;
    }
}

// ---------------------------------------------------------------------------------------------
// The cases listed below the table.

TEST(NumericEditRules, PasteWithEmptyClipboardStillRemovesTheSelection)
{
    // Everything is selected, so after the empty paste the field is refilled with a zero; in the
    // second case the remaining "1" keeps the integer part and no zero is added.
    NumericEditRules rules = field(2, "[25.00]");
    rules.Paste(u"");
    EXPECT_EQ(format(rules), "0^.00");

    rules = field(2, "1[23].45");
    rules.Paste(u"");
    EXPECT_EQ(format(rules), "1^.45");
}

TEST(NumericEditRules, MaxLength16StopsTypedAndPastedDigits)
{
    NumericEditRules rules = field(2, "[0.00]", 16);
    // Eighteen digits are typed, but only 13 fit: 13 + separator + 2 decimals = 16; the last five
    // are refused and the caret stays before the separator.
    keys(rules, "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8");
    EXPECT_EQ(format(rules), "1234567890123^.00"); // 13 digits, separator, 2 decimals: 16
    EXPECT_EQ(rules.Length(), 16);

    rules = field(2, "[0.00]", 16);
    // The paste is taken character by character: the first 13 integer digits fit, the other 7 are
    // refused, the separator moves the caret into the fraction, and "55" overwrites the two zeros.
    rules.Paste(u"98765432109876543210.55");
    EXPECT_EQ(format(rules), "9876543210987.55^");
    EXPECT_EQ(rules.Length(), 16);

    // Overwriting fraction digits does not grow the text and still works at the limit.
    rules = field(2, "1234567890123.^00", 16);
    keys(rules, "4 2");
    EXPECT_EQ(format(rules), "1234567890123.42^");
}

TEST(NumericEditRules, SignToggleMayExceedMaxLength)
{
    // The sign is the one character allowed past MaxLength: 16 becomes 17, a digit is then
    // refused, and toggling the sign off returns to 16.
    NumericEditRules rules = field(2, "1234567890123^.00", 16);
    keys(rules, "-");
    EXPECT_EQ(format(rules), "-1234567890123^.00");
    EXPECT_EQ(rules.Length(), 17);
    keys(rules, "7"); // no room for another digit
    EXPECT_EQ(format(rules), "-1234567890123^.00");
    keys(rules, "-");
    EXPECT_EQ(format(rules), "1234567890123^.00");
    EXPECT_EQ(rules.Length(), 16);
}

TEST(NumericEditRules, MaxLengthAppliesToEachPastedCharacter)
{
    // With limit 4: "1","2" give "12", "-" gives "-12" (3), "3" gives "-123" (4), and "4" and "5"
    // would make 5, so they are refused.
    NumericEditRules rules = field(0, "[0]", 4);
    rules.Paste(u"12-345");
    EXPECT_EQ(format(rules), "-123^");
    // The sign in the clipboard lengthens the text past the limit; the digits after it stop.
    rules = field(0, "[0]", 4);
    rules.Paste(u"1234-5");
    EXPECT_EQ(format(rules), "-1234^");
}

TEST(NumericEditRules, NewFieldShowsZero)
{
    // Without an explicit separator the field uses "."; the comma field below shows the separator
    // also shapes the initial text.
    NumericEditRules rules;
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
    // Decimals are clamped to 0..9 (12 gives 9, -3 gives 0), and the mask follows. Reformatting
    // goes through the number: 8.750 at one decimal rounds to 8.8, so returning to three decimals
    // gives 8.800.
    NumericEditRules rules;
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
    // Halves round away from zero: 0.125, exact in a double, gives "0.13" and -2.5 with no
    // decimals gives "-3", which Value then reads back as -3.0.
    NumericEditRules rules;
    rules.SetValue(0.125);
    EXPECT_EQ(u8(rules.Text()), "0.13");
    rules.SetValue(100000);
    EXPECT_EQ(u8(rules.Text()), "100000.00");
    rules.SetDecimals(0);
    rules.SetValue(-2.5);
    EXPECT_EQ(u8(rules.Text()), "-3");
    EXPECT_EQ(rules.Value(), -3.0);
    rules.SetValue(25);
    EXPECT_EQ(u8(rules.Text()), "25");
    rules.SetDecimals(3);
    rules.SetValue(8.75);
    EXPECT_EQ(u8(rules.Text()), "8.750");
    EXPECT_EQ(rules.Value(), 8.75);
}

TEST(NumericEditRules, RangeCheck)
{
    // With equal bounds the check is off and the text is not read at all; once bounds differ both
    // are inclusive (1 and 999 pass, 0 and 1000 fail) and an unreadable text raises EConvertError
    // from the check itself.
    NumericEditRules rules;
    rules.SetDecimals(0);
    // MinValue equal to MaxValue (both 0 by default): never out of range.
    rules.SetValue(-5);
    EXPECT_FALSE(rules.RangeViolated());
    rules.SetText(u"abc");
    EXPECT_FALSE(rules.RangeViolated()); // the text is not even read

    rules.SetMinValue(1);
    rules.SetMaxValue(999);
    rules.SetValue(0);
    EXPECT_TRUE(rules.RangeViolated());
    rules.SetValue(1);
    EXPECT_FALSE(rules.RangeViolated());
    rules.SetValue(999);
    EXPECT_FALSE(rules.RangeViolated());
    rules.SetValue(1000);
    EXPECT_TRUE(rules.RangeViolated());
    rules.SetText(u"x");
    EXPECT_THROW(rules.RangeViolated(), EConvertError);

    // MinValue above MaxValue: every number is out of range.
    rules.SetMinValue(10);
    rules.SetMaxValue(5);
    for (double v : {-1.0, 5.0, 7.0, 10.0, 11.0}) {
        rules.SetValue(v);
        EXPECT_TRUE(rules.RangeViolated()) << v;
    }
}

TEST(NumericEditRules, EmptyTextRaisesTheConversionError)
{
    // The message quotes the offending text. The later SetDecimals(4) raises, yet keeps the new
    // decimals and leaves "12a" as it was.
    NumericEditRules rules;
    rules.SetText(u"");
    try {
        rules.Value();
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
    }
    rules.SetText(u"12a");
    try {
        rules.Value();
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid floating point value");
    }
    // Decimals are stored even when the reformatting fails.
    EXPECT_THROW(rules.SetDecimals(4), EConvertError);
    EXPECT_EQ(rules.Decimals(), 4);
    EXPECT_EQ(u8(rules.Text()), "12a");
}

// ---------------------------------------------------------------------------------------------
// More of the Algorithms.

TEST(NumericEditRules, OnKeyPressSeesEveryCharacterFirstAndMayReplaceOrClearIt)
{
    NumericEditRules rules = field(2, "[0.00]");
    std::u16string seen;
    // The handler receives each pasted character in order before the rules act on it: "x" becomes
    // "5" and "9" is cleared, so "1x9" leaves "15".
    rules.OnKeyPress = [&](char16_t &c) {
        seen += c;
        if (c == u'x')
            c = u'5';
        else if (c == u'9')
            c = NumericEditRules::kNone;
    };
    rules.Paste(u"1x9");
    EXPECT_EQ(u8(seen), "1x9");
    EXPECT_EQ(format(rules), "15^.00");

    // A cleared character still removes the selection (step 4 before step 6).
    rules.SelectAll();
    rules.KeyPress(u'9');
    EXPECT_EQ(format(rules), "0^.00");
}

TEST(NumericEditRules, ReadOnlyFieldRefusesEditsButRaisesOnKeyPress)
{
    // OnKeyPress counts two: the KeyPress calls for '7' and Backspace raise it; KeyDown, Cut and
    // Paste on a read-only field do not. Copy is still requested.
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
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(rules.KeyPress(NumericEditRules::kCtrlC), NumericEditRules::Request::Copy);
}

TEST(NumericEditRules, CopyPasteAndCutCharactersAreRequests)
{
    // Control characters only return a request and leave the field untouched; the caller then
    // carries it out, and Cut returns "23" and removes it.
    NumericEditRules rules = field(2, "1[23].45");
    EXPECT_EQ(rules.KeyPress(NumericEditRules::kCtrlC), NumericEditRules::Request::Copy);
    EXPECT_EQ(rules.KeyPress(NumericEditRules::kCtrlV), NumericEditRules::Request::Paste);
    EXPECT_EQ(rules.KeyPress(NumericEditRules::kCtrlX), NumericEditRules::Request::Cut);
    EXPECT_EQ(format(rules), "1[23].45"); // step 3 comes before the selection is removed
    EXPECT_EQ(u8(rules.Cut()), "23");
    EXPECT_EQ(format(rules), "1^.45");

    // Inside a paste they are dropped, not carried out.
    rules.Paste(u"\x16"
                u"7\x18"
                u"8\x03");
    EXPECT_EQ(format(rules), "178^.45");
}

TEST(NumericEditRules, KeyDownHandlesOnlyDelete)
{
    // Key 65 is left unchanged and the text unchanged; Delete is carried out and the key set to 0
    // to mark it consumed, removing the 5 after the caret.
    NumericEditRules rules = field(2, "2^5.00");
    int key = 65;
    rules.KeyDown(key);
    EXPECT_EQ(key, 65);
    EXPECT_EQ(format(rules), "2^5.00");
    key = NumericEditRules::kVkDelete;
    rules.KeyDown(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(format(rules), "2^.00");
}

TEST(NumericEditRules, DeleteSelectionNeverEmptiesTheField)
{
    // A whole-field selection leaves a zero; a fraction selection is refilled with zeros with the
    // caret at its start; across the separator "1[2.3]4" keeps "1", the separator, and the "4"
    // padded to "40".
    NumericEditRules rules = field(2, "[100000.00]");
    rules.DeleteSelection();
    EXPECT_EQ(format(rules), "0^.00");
    rules = field(2, "[-25.00]");
    rules.DeleteSelection();
    EXPECT_EQ(format(rules), "^0.00");
    rules = field(0, "[-7]");
    rules.DeleteSelection();
    EXPECT_EQ(format(rules), "^0");
    rules = field(3, "12.[345]");
    rules.DeleteSelection();
    EXPECT_EQ(format(rules), "12.^000");
    rules = field(2, "1[2.3]4");
    rules.DeleteSelection();
    EXPECT_EQ(format(rules), "1^.40");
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
    // Backspace at the start and Delete at the end change nothing; a digit removed from the
    // fraction is made up by a zero at its end, as "1.2^5" by Backspace gives "1.^50".
    const C cases[] = {
        {2, "^1.00", K::Backspace, "^1.00"},    // P = 0
        {2, "1.00^", K::Delete, "1.00^"},       // P = n + 1
        {0, "-5^", K::Backspace, "-^0"},        // 2.1
        {0, "7^", K::Backspace, "0^"},          // 2.2
        {0, "^7", K::Delete, "0^"},             // 2.2 by Delete
        {0, "-^57", K::Delete, "-^7"},          // 2.3
        {0, "^-57", K::Delete, "^57"},          // the sign goes like any character
        {2, "1.2^5", K::Backspace, "1.^50"},    // 3.1
        {2, "1.^25", K::Delete, "1.^50"},       // 3.1 by Delete
        {2, "1.^25", K::Backspace, "1^.25"},    // 3.2
        {2, "1^.25", K::Delete, "1.^25"},       // 3.2
        {2, "-^5.25", K::Delete, "-^0.25"},     // 3.3 by Delete
        {2, "^5.25", K::Delete, "0^.25"},       // 3.4 by Delete
        {2, "-^25.00", K::Backspace, "^25.00"}, // 3.5, the sign
        {2, "12^3.00", K::Backspace, "1^3.00"}, // 3.5
    };
    // Each case starts from a fresh field, so cases cannot affect one another.
    for (const C &c : cases) {
        NumericEditRules rules = field(c.d, c.before);
        rules.DeleteCharacter(c.kind);
        EXPECT_EQ(format(rules), c.after) << c.before;
    }
}

TEST(NumericEditRules, LeadingZeroIsReplaced)
{
    // A single leading zero is replaced, not extended: "^0" with 5 gives "5", not "50", and in
    // "0^5" the zero before the caret becomes the 3.
    NumericEditRules rules = field(0, "^0");
    keys(rules, "5");
    EXPECT_EQ(format(rules), "5^");
    rules = field(0, "0^5");
    keys(rules, "3"); // s = 1, character 1 is "0"
    EXPECT_EQ(format(rules), "3^5");
    rules = field(2, "-^0.00");
    keys(rules, "4");
    EXPECT_EQ(format(rules), "-4^.00");
    rules = field(2, "^-0.00"); // the caret moves after the sign first (step 11)
    keys(rules, "4");
    EXPECT_EQ(format(rules), "-4^.00");
}

TEST(NumericEditRules, NothingIsAppendedAfterTheLastFractionDigit)
{
    // With the caret after the last fraction digit "4" and "a" are refused and only the sign
    // toggles; Backspace then removes the 3 and pads a zero.
    NumericEditRules rules = field(2, "1.23^");
    keys(rules, "4 a -");
    EXPECT_EQ(format(rules), "-1.23^");
    keys(rules, "BS");
    EXPECT_EQ(format(rules), "-1.2^0");
}

TEST(NumericEditRules, SeparatorInIntegerFieldOnlyShrinksTheSelection)
{
    // With no fraction the separator removes nothing; the selection collapses to its start.
    NumericEditRules rules = field(0, "1[23]4");
    keys(rules, ".");
    EXPECT_EQ(format(rules), "1^234");
}

TEST(NumericEditRules, WritesPutTheCaretAtTheEndAndUnchangedWritesDoNothing)
{
    // SetValue(12) yields the same "12.00", so the selection survives; a different value puts the
    // caret at the end, and writing the identical text again changes nothing.
    NumericEditRules rules = field(2, "1[2].00");
    rules.SetValue(12);
    EXPECT_EQ(format(rules), "1[2].00"); // same text: nothing happens
    rules.SetValue(13);
    EXPECT_EQ(format(rules), "13.00^");
    rules.SetText(u"13.00");
    EXPECT_EQ(format(rules), "13.00^");
}

TEST(NumericEditRules, NegativeZeroAndLargeNumbers)
{
    NumericEditRules rules;
    // -0.001 rounds to zero at two decimals and loses its sign. The large number has 21 integer
    // digits; 18 significant ones are written and the last three padded with zeros.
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
    // A digit, minus or NUL cannot serve as separator and falls back to "."; "," and U+066B are
    // kept, and the U+066B field writes and reads its own text.
    EXPECT_EQ(NumericEditRules(u'5').DecimalSeparator(), u'.');
    EXPECT_EQ(NumericEditRules(u'-').DecimalSeparator(), u'.');
    EXPECT_EQ(NumericEditRules(u'\0').DecimalSeparator(), u'.');
    EXPECT_EQ(NumericEditRules(u',').DecimalSeparator(), u',');
    EXPECT_EQ(NumericEditRules(u'\u066B').DecimalSeparator(), u'\u066B');
    NumericEditRules arabic(u'\u066B');
    arabic.SetValue(1.5);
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
                    EXPECT_LE(copy.SelStart() + copy.SelLength(), copy.Length());
                }
            }
        }
    }
}

TEST(FieldNotation, ParseAndFormat)
{
    // The markers are removed from the text and positions count in the bare text: "12[34]56.00" is
    // text "123456.00", start 2, length 2.
    FieldState s;
    std::string error;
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

    // Each notation needs exactly one caret or one bracket pair in order, so a missing marker, two
    // carets, an unclosed, nested or reversed pair all fail with a message.
    for (const char16_t *bad : {u"12", u"^1^", u"[1", u"1]", u"[1]^", u"[[1]]", u"]1["}) {
        EXPECT_FALSE(ParseFieldState(bad, s, error)) << u8(bad);
        EXPECT_FALSE(error.empty());
    }
}

TEST(FieldNotation, UnknownKeyTokens)
{
    // A token is one character, not one byte: "12" is rejected, while "é", two bytes in UTF-8, is
    // accepted.
    NumericEditRules rules;
    std::u16string clipboard;
    std::string error;
    EXPECT_FALSE(ApplyKeyToken(rules, "12", clipboard, error));
    EXPECT_EQ(error, "unknown key '12'");
    EXPECT_TRUE(ApplyKeyToken(rules, "\xC3\xA9", clipboard, error)); // one character, é
}

TEST(Utf, RoundTrip)
{
    // A surrogate pair survives the round trip; a lone surrogate becomes the UTF-8 for U+FFFD, and
    // an invalid byte becomes U+FFFD.
    const std::u16string text = u"a\u00e9\u066B\U0001F600z";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToUtf16("\xFF"), u"\uFFFD");
}

} // namespace
