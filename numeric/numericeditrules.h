#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

// The editing rules of the numeric entry field, without any widget: the text, the
// selection, the settings that the rules read, and the operations of its editing rules.
// TFnpNumericEdit drives one of these; the tests, the replay tool and the fuzzer use it alone.
//
// Texts are UTF-16 code units, so that positions are those of the widget's QString. Positions
// count from 0 (before the first character) to n (after the last); "character k" counts from 1.

// The text of the field. Every edit that the rules make happens at the caret, at the start or at
// the end of the text; keeping the text as two deques split at a movable gap makes each of them
// cost O(1) (amortized), so that long pastes and long selections stay linear.
class FieldText
{
public:
    std::size_t size() const { return m_left.size() + m_right.size(); }
    char16_t operator[](std::size_t i) const
    {
        return i < m_left.size() ? m_left[i] : m_right[i - m_left.size()];
    }
    bool hasMinus() const { return m_minusCount > 0; }

    void assign(std::u16string_view text);
    std::u16string str() const;
    std::u16string substr(std::size_t pos, std::size_t count) const;
    bool equals(std::u16string_view text) const;

    void set(std::size_t i, char16_t c);
    void insert(std::size_t i, char16_t c);
    void erase(std::size_t i);

private:
    void moveGap(std::size_t i);
    void count(char16_t c, int delta)
    {
        if (c == u'-')
            m_minusCount += static_cast<std::size_t>(delta);
    }

    std::deque<char16_t> m_left;
    std::deque<char16_t> m_right;
    std::size_t m_minusCount = 0;
};

// Whether `text` is in the canonical form of a field with `decimals` fraction digits: an optional
// leading "-", one or more digits, then, when decimals is above 0, the separator and exactly
// `decimals` digits.
bool IsCanonicalFieldText(std::u16string_view text, int decimals, char16_t decimalSeparator);

class NumericEditRules
{
public:
    // Character codes of the filter. kNone is "no character" (a cleared key).
    static constexpr char16_t kNone = 0;
    static constexpr char16_t kCtrlC = 3;
    static constexpr char16_t kBackspace = 8;
    static constexpr char16_t kCtrlV = 22;
    static constexpr char16_t kCtrlX = 24;
    // The virtual-key code of the Delete key, as KeyDown takes it.
    static constexpr int kVkDelete = 46;

    static constexpr int kMaxDecimals = 9;

    enum class DeleteKind { Backspace, Delete };

    // What a character asks of the native edit when the filter lets it pass unchanged (any
    // character of a read-only field, or a copy, paste or cut character): Ctrl+C copies, Ctrl+V
    // pastes, Ctrl+X cuts. The caller carries it out.
    enum class Request { None, Copy, Paste, Cut };

    // A new field: decimals 2, Value 0, so the text is "0" + separator + "00", caret at its end.
    // A separator that cannot serve (a digit, "-", a control character) is replaced by ".".
    explicit NumericEditRules(char16_t decimalSeparator = u'.');

    // The text. SetText is a direct write: it bypasses the rules, is not limited by MaxLength,
    // and may leave a text that is not canonical. A write that changes the text puts the caret
    // at its end (as the widget's base edit does); one that leaves it unchanged does nothing.
    std::u16string Text() const { return m_text.str(); }
    const FieldText &Chars() const { return m_text; }
    int Length() const { return static_cast<int>(m_text.size()); }
    void SetText(std::u16string_view text);

    // The selection as start (its lower end) and length; with length 0 the start is the caret.
    int SelStart() const { return m_selStart; }
    int SelLength() const { return m_selLength; }
    std::u16string SelectedText() const;
    void SetCaret(int position);              // removes the selection; clamped to 0..n
    void SetSelection(int start, int length); // clamped to the text
    void SelectAll();

    // Decimals: SetDecimals clamps to 0..9, stores, then runs UpdateFormat (even when unchanged);
    // it raises EConvertError when the text is not a number (the decimals are stored by then).
    // AssignDecimals only clamps and stores, for loading a field state as it is.
    int Decimals() const { return m_decimals; }
    void SetDecimals(int decimals);
    void AssignDecimals(int decimals);
    const std::string &FormatMask() const { return m_formatMask; }

    // 0 means no limit.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int maxLength) { m_maxLength = maxLength > 0 ? maxLength : 0; }

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // The range that leaving the field checks. RangeViolated reads the number of the text when
    // MinValue differs from MaxValue (raising EConvertError for a text that is not a number) and
    // tells whether it lies below MinValue or above MaxValue; with MinValue equal to MaxValue it is
    // false.
    double MinValue() const { return m_minValue; }
    void SetMinValue(double value) { m_minValue = value; }
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double value) { m_maxValue = value; }
    bool RangeViolated() const;

    char16_t DecimalSeparator() const { return m_separator; }
    void SetDecimalSeparator(char16_t separator);

    // Value reads the number of the text; it raises EConvertError "'<text>' is not a valid
    // floating point value". SetValue writes the number with the field's decimals.
    double Value() const;
    void SetValue(double value);
    void UpdateFormat();

    // The Delete key (kVkDelete) deletes unless ReadOnly, and is consumed (key set to 0).
    void KeyDown(int &key);

    // One character through the full character path, OnKeyPress first. Returns the
    // request that a Ctrl+C, Ctrl+V or Ctrl+X (or, when ReadOnly, any character) leaves for the
    // native edit; the caller carries it out.
    Request KeyPress(char16_t c);

    // Deleting, cutting and pasting. None of them leaves the field empty: a deleted integer part
    // becomes "0" and deleted fraction digits become zeros.
    void DeleteCharacter(DeleteKind kind);
    void DeleteSelection();
    // Returns the selected text for the caller to put on the clipboard, then DeleteSelection.
    // A read-only field refuses: nothing is returned or removed.
    std::u16string Cut();
    // DeleteSelection, then each character of `clipboard` through KeyPress. A Ctrl+C, Ctrl+V or
    // Ctrl+X among them is dropped (it does not start another copy, paste or cut). A read-only
    // field refuses the paste.
    void Paste(std::u16string_view clipboard);
    // A drop or an input-method commit: each character through KeyPress at the current caret
    // (no DeleteSelection of its own; the first character's filter step removes a selection).
    // Requests among the characters are dropped. A read-only field refuses.
    void InsertCharacters(std::u16string_view characters);

    // Raised first for every character that reaches the filter; may replace the character or
    // clear it (set it to kNone).
    std::function<void(char16_t &key)> OnKeyPress;

private:
    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    // Character k counted from 1; kNone outside the text.
    char16_t charAt(int k) const
    {
        return k >= 1 && k <= Length() ? m_text[static_cast<std::size_t>(k - 1)] : kNone;
    }
    void setCaretInternal(int position);
    void selectInternal(int start, int length);
    void replaceText(std::u16string_view text);
    void nativeInsert(char16_t c);
    Request requestOf(char16_t c) const;
    void feed(std::u16string_view characters);

    FieldText m_text;
    int m_selStart = 0;
    int m_selLength = 0;
    int m_decimals = 2;
    int m_maxLength = 0;
    bool m_readOnly = false;
    char16_t m_separator = u'.';
    double m_minValue = 0.0;
    double m_maxValue = 0.0;
    std::string m_formatMask;
};
