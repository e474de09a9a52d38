// Randomized tests of the numeric field's editing rules, with fixed seeds: thousands of sequences
// of typed keys, pastes, cuts, selections and writes of Decimals, Value and MaxLength. After every
// step the text must be canonical for the field's decimals, reading Value must not throw, the
// selection must lie within the text, and no editing step may lengthen the text past MaxLength
// except by the sign.
//
// The number of the text must fit a double for Value to be readable (a canonical text of more
// than 308 integer digits is a number that TextToFloat refuses). The generator therefore keeps
// fields without a length limit below 200 characters: such a field that grows past that is
// cleared or rewritten by the next step.

#include "fieldnotation.h"
#include "numericeditrules.h"
#include "utf.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// One random editing session on a single NumericEditRules; the seed fixes every choice, so a
// failing seed replays exactly.
class Sequence
{
public:
    explicit Sequence(unsigned seed) : m_rng(seed)
    {
        // The separator is ',' with chance 1 in 4, otherwise '.'; check() tests canonical text
        // against this same separator.
        m_separator = pick(4) == 0 ? u',' : u'.';
        m_rules = NumericEditRules(m_separator);
        m_rules.SetDecimals(range(0, 9));
        m_rules.SetMaxLength(maxLengthChoice());
        m_rules.SetValue(randomValue());
        // The handler is set once but reads m_hook at each key, so later hook steps switch its
        // behavior without reinstalling it; it captures this, so it lives only as long as this
        // Sequence.
        m_rules.OnKeyPress = [this](char16_t &c) {
            if (m_hook == 1 && c == u'7')
                c = u'1'; // a handler that replaces a character
            else if (m_hook == 2 && c == u'3')
                c = NumericEditRules::kNone; // a handler that clears one
            else if (m_hook == 3 && c == u'a')
                c = u'-';
        };
    }

    void run(int steps)
    {
        check("start");
        for (int i = 0; i < steps; ++i) {
            const std::u16string before = m_rules.Text();
            const int beforeLength = m_rules.Length();
            // The sign is tracked apart because typing '-' may lengthen a full field by one: with
            // limit 5, "12.00" to "-12.00" passes, since 5 <= max(5,5) and 6 <= 5 + 1.
            const bool beforeSign = before.find(u'-') != std::u16string::npos;
            std::string what;
            const bool editing = step(what);
            check(what);
            if (::testing::Test::HasFailure())
                return;
            const int limit = m_rules.MaxLength();
            if (editing && limit > 0) {
                const bool afterSign = m_rules.Text().find(u'-') != std::u16string::npos;
                const int withoutSign = m_rules.Length() - (afterSign ? 1 : 0);
                const int beforeWithoutSign = beforeLength - (beforeSign ? 1 : 0);
                // A text already past the limit, after a SetValue or SetMaxLength, may keep its
                // length but must not grow.
                ASSERT_LE(withoutSign, std::max(beforeWithoutSign, limit))
                    << what << " on " << Utf16ToUtf8(before);
                ASSERT_LE(m_rules.Length(), std::max(beforeLength, limit) + (afterSign ? 1 : 0))
                    << what << " on " << Utf16ToUtf8(before);
            }
        }
    }

private:
    // pick returns 0..n-1, while range includes both lo and hi.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    int maxLengthChoice()
    {
        // Zero appears three times in eight, so about 3/8 of the choices leave the field without a
        // limit.
        static const int choices[] = {0, 0, 0, 4, 5, 16, 16, 40};
        return choices[pick(8)];
    }

    double randomValue()
    {
        switch (pick(7)) {
        case 0:
            return 0.0;
        case 1:
            return range(-1000, 1000);
        case 2:
            return range(-100000, 100000) / 1000.0;
        case 3:
            return std::uniform_real_distribution<double>(-1e6, 1e6)(m_rng);
        case 4:
            // ldexp scales a value in (-1, 1) by 2^-60 up to 2^60, giving very small and very
            // large magnitudes.
            return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(m_rng), range(-60, 60));
        case 5:
            // Multiples of 0.125 are exact in a double, so at 1 or 2 decimals they land exactly on
            // rounding ties, such as 0.125 or 0.375.
            return 0.125 * range(-40, 40);
        default:
            return std::uniform_real_distribution<double>(-1e15, 1e15)(m_rng);
        }
    }

    char16_t randomChar()
    {
        static const char16_t alphabet[] =
            u"0123456789012345678901234567890123456789--..,,a e+E\b\b\b"
            u"x\x7f\x03\x16\x18\u00e9\u066b";
        // The size minus one leaves out the literal's terminating NUL.
        return alphabet[pick(static_cast<int>(std::size(alphabet)) - 1)];
    }

    std::u16string randomText(int maxLength)
    {
        std::u16string s;
        const int n = range(0, maxLength);
        for (int i = 0; i < n; ++i)
            s += randomChar();
        return s;
    }

    // The shared m_clipboard lets a typed Ctrl+C, Ctrl+X or Ctrl+V character act on the same
    // clipboard as the cut and paste steps.
    void type(char16_t c) { TypeCharacter(m_rules, c, m_clipboard); }

    // One step; returns whether it was an editing step (not a write of Value, Decimals or
    // MaxLength).
    bool step(std::string &what)
    {
        if (m_rules.MaxLength() == 0 && m_rules.Length() > 200) {
            if (pick(2) == 0) {
                what = "select all and delete";
                m_rules.SelectAll();
                int key = NumericEditRules::kVkDelete;
                m_rules.KeyDown(key);
                return true;
            }
            what = "value";
            m_rules.SetValue(randomValue());
            return false;
        }
        // Out of 100: type 40, backspace 8, delete 7, cut 5, paste 8, select 12, select all 4,
        // caret 4, decimals 4, value 4, maxlength 2, hook 2.
        const int r = pick(100);
        if (r < 40) {
            what = "type";
            type(randomChar());
            return true;
        }
        if (r < 48) {
            what = "backspace";
            type(NumericEditRules::kBackspace);
            return true;
        }
        if (r < 55) {
            what = "delete";
            int key = NumericEditRules::kVkDelete;
            m_rules.KeyDown(key);
            return true;
        }
        if (r < 60) {
            what = "cut";
            m_clipboard = m_rules.Cut();
            return true;
        }
        if (r < 68) {
            what = "paste";
            if (pick(3) == 0)
                m_rules.Paste(m_clipboard);
            else
                m_rules.Paste(randomText(14));
            return true;
        }
        if (r < 80) {
            what = "select";
            const int n = m_rules.Length();
            // Bounds from -1 to n+1, in either order, test how SetSelection handles positions
            // outside the text and reversed ends.
            m_rules.SetSelection(range(-1, n + 1), range(-1, n + 1));
            return true;
        }
        if (r < 84) {
            what = "select all";
            m_rules.SelectAll();
            return true;
        }
        if (r < 88) {
            what = "caret";
            m_rules.SetCaret(range(-1, m_rules.Length() + 1));
            return true;
        }
        if (r < 92) {
            what = "decimals";
            // -3..12 reaches past 0..9 so that the clamp is exercised.
            m_rules.SetDecimals(range(-3, 12));
            return false;
        }
        if (r < 96) {
            what = "value";
            m_rules.SetValue(randomValue());
            return false;
        }
        if (r < 98) {
            what = "maxlength";
            m_rules.SetMaxLength(maxLengthChoice());
            return false;
        }
        what = "hook";
        m_hook = pick(4);
        // A hook change leaves the text as it was, so counting it as editing keeps the length
        // checks trivially true.
        return true;
    }

    void check(const std::string &what)
    {
        const std::u16string text = m_rules.Text();
        ASSERT_TRUE(IsCanonicalFieldText(text, m_rules.Decimals(), m_separator))
            << "after " << what << ": '" << Utf16ToUtf8(text) << "' D=" << m_rules.Decimals();
        ASSERT_NO_THROW(m_rules.Value()) << "after " << what << ": '" << Utf16ToUtf8(text) << "'";
        ASSERT_GE(m_rules.SelStart(), 0);
        ASSERT_GE(m_rules.SelLength(), 0);
        ASSERT_LE(m_rules.SelStart() + m_rules.SelLength(), m_rules.Length());
        // The cached minus flag of Chars() must agree with a fresh scan of the text.
        ASSERT_EQ(m_rules.Chars().hasMinus(), text.find(u'-') != std::u16string::npos);
    }

    std::mt19937 m_rng;
    char16_t m_separator = u'.';
    NumericEditRules m_rules;
    std::u16string m_clipboard;
    int m_hook = 0;
};

TEST(NumericEditRulesRandom, TextStaysCanonicalAndValueReadable)
{
    for (unsigned seed = 1; seed <= 4000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // 4000 seeds of 80 steps each; the loop stops at the first failing seed, so only one trace
        // is reported.
        Sequence(seed).run(80);
        if (HasFailure())
            return;
    }
}

// The text store against a plain string, with random edits at random places.
TEST(FieldTextRandom, MatchesAPlainString)
{
    // pick is inclusive of n, so an insert may land at model.size() and append, while erase and
    // set pass size()-1 to stay on a character.
    std::mt19937 rng(12345);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n)(rng);
    };
    for (int round = 0; round < 300; ++round) {
        FieldText text;
        std::u16string model = u"12-3.45";
        text.assign(model);
        for (int i = 0; i < 400; ++i) {
            // pick(12) yields 0..12, covering all 13 characters of the literal but not its NUL.
            const char16_t c = u"0123456789-.a"[pick(12)];
            switch (pick(5)) {
            case 0:
            case 1: {
                const std::size_t at = pick(model.size());
                text.insert(at, c);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), c);
                break;
            }
            case 2:
                if (!model.empty()) {
                    const std::size_t at = pick(model.size() - 1);
                    text.erase(at);
                    model.erase(at, 1);
                }
                break;
            case 3:
                if (!model.empty()) {
                    const std::size_t at = pick(model.size() - 1);
                    text.set(at, c);
                    model[at] = c;
                }
                break;
            default: {
                const std::size_t at = pick(model.size());
                // At at == size() both substrings are empty, so the end of the text is compared as
                // well.
                ASSERT_EQ(text.substr(at, 3), model.substr(at, 3));
                if (pick(20) == 0) {
                    // An occasional truncation through assign resets the store to a shorter text
                    // in the middle of a round.
                    model = model.substr(0, at);
                    text.assign(model);
                }
                break;
            }
            }
            ASSERT_EQ(text.size(), model.size());
            ASSERT_TRUE(text.equals(model));
            // hasMinus must follow every insert, erase and set that adds or removes a '-'.
            ASSERT_EQ(text.hasMinus(), model.find(u'-') != std::u16string::npos);
            for (std::size_t k = 0; k < model.size(); k += 7)
                ASSERT_EQ(text[k], model[k]);
        }
        ASSERT_EQ(text.str(), model);
    }
}

} // namespace
