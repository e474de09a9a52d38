/*
 * Keeps the numeric field's text in canonical form: an optional leading "-", at least one integer
 * digit and, when decimals > 0, the separator followed by exactly that many digits. FieldText
 * stores the characters as a gap buffer (m_left before the gap, m_right after it) and keeps a
 * running count of "-" characters. NumericEditRules holds that text, the selection and the
 * settings. It turns each character and deletion into edits that keep the form: KeyPress decides
 * what a character replaces, nativeInsert applies it, and DeleteCharacter and DeleteSelection
 * remove characters. Paste, Cut, InsertCharacters and KeyDown are built on those same steps.
 */
#include "numericeditrules.h"

#include "numbertext.h"
#include "utf.h"

#include <algorithm>

void FieldText::assign(std::u16string_view text)
{
    // The gap moves to position 0: all characters go to m_right, and the minus count is rebuilt
    // from scratch.
    m_left.clear();
    m_right.assign(text.begin(), text.end());
    m_minusCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), u'-'));
}

std::u16string FieldText::str() const
{
    std::u16string s;
    s.reserve(size());
    s.append(m_left.begin(), m_left.end());
    s.append(m_right.begin(), m_right.end());
    return s;
}

std::u16string FieldText::substr(std::size_t pos, std::size_t count) const
{
    std::u16string s;
    // Clamping count to size() first keeps pos + count from overflowing when count is huge; a pos
    // at or past the end gives an empty string.
    const std::size_t end = std::min(size(), pos + std::min(count, size()));
    for (std::size_t i = pos; i < end; ++i)
        s += (*this)[i];
    return s;
}

bool FieldText::equals(std::u16string_view text) const
{
    if (text.size() != size())
        return false;
    // m_left is compared with the first m_left.size() characters of text, and m_right with the
    // rest.
    return std::equal(m_left.begin(), m_left.end(), text.begin()) &&
           std::equal(m_right.begin(), m_right.end(),
                      text.begin() + static_cast<std::ptrdiff_t>(m_left.size()));
}

void FieldText::moveGap(std::size_t i)
{
    // Afterwards m_left holds exactly i characters, or all of them when i exceeds size().
    while (m_left.size() > i) {
        m_right.push_front(m_left.back());
        m_left.pop_back();
    }
    while (m_left.size() < i && !m_right.empty()) {
        m_left.push_back(m_right.front());
        m_right.pop_front();
    }
}

void FieldText::set(std::size_t i, char16_t c)
{
    if (i >= size())
        return;
    char16_t &slot = i < m_left.size() ? m_left[i] : m_right[i - m_left.size()];
    // The old character leaves the minus count before the new one enters, so overwriting "-" with
    // a digit or the reverse keeps the count right.
    count(slot, -1);
    slot = c;
    count(c, +1);
}

void FieldText::insert(std::size_t i, char16_t c)
{
    if (i > size())
        return;
    // Both ends are reached without moving the gap; only a middle insertion shifts characters
    // across it.
    if (i == 0) {
        m_left.push_front(c);
    } else if (i == size()) {
        m_right.push_back(c);
    } else {
        moveGap(i);
        m_left.push_back(c);
    }
    count(c, +1);
}

void FieldText::erase(std::size_t i)
{
    if (i >= size())
        return;
    char16_t c;
    if (i == 0) {
        // Index 0 is the front of m_left, or of m_right when m_left is empty; the last index is
        // handled the same way from the back.
        std::deque<char16_t> &part = m_left.empty() ? m_right : m_left;
        c = part.front();
        part.pop_front();
    } else if (i + 1 == size()) {
        std::deque<char16_t> &part = m_right.empty() ? m_left : m_right;
        c = part.back();
        part.pop_back();
    } else {
        // After the move, character i is the first one of m_right.
        moveGap(i);
        c = m_right.front();
        m_right.pop_front();
    }
    count(c, -1);
}

// With decimals 2 and separator ".", "-12.50" and "007.00" pass, while "12.5", ".50" and "12."
// fail.
bool IsCanonicalFieldText(std::u16string_view text, int decimals, char16_t decimalSeparator)
{
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    std::size_t i = 0;
    if (i < text.size() && text[i] == u'-')
        ++i;
    const std::size_t integerStart = i;
    while (i < text.size() && digit(text[i]))
        ++i;
    if (i == integerStart)
        return false;
    if (decimals <= 0)
        return i == text.size();
    if (i >= text.size() || text[i] != decimalSeparator)
        return false;
    ++i;
    const std::size_t fractionStart = i;
    while (i < text.size() && digit(text[i]))
        ++i;
    return i == text.size() && i - fractionStart == static_cast<std::size_t>(decimals);
}

namespace {

bool usableSeparator(char16_t c)
{
    // A separator must not be a control character, DEL or a lone surrogate, and must not be a
    // character that a number's own text uses.
    if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    if (c >= u'0' && c <= u'9')
        return false;
    switch (c) {
    case u'-':
    case u'+':
    case u'e':
    case u'E':
    case u' ':
        return false;
    default:
        return true;
    }
}

} // namespace

NumericEditRules::NumericEditRules(char16_t decimalSeparator)
{
    SetDecimalSeparator(decimalSeparator);
    AssignDecimals(2);
    // SetValue(0.0) gives the text "0.00" with the chosen separator; UpdateFormat then parses and
    // reformats it once more.
    SetValue(0.0);
    UpdateFormat();
}

void NumericEditRules::SetDecimalSeparator(char16_t separator)
{
    m_separator = usableSeparator(separator) ? separator : u'.';
}

void NumericEditRules::SetText(std::u16string_view text)
{
    replaceText(text);
}

void NumericEditRules::replaceText(std::u16string_view text)
{
    // An unchanged text keeps its selection; any other text puts the caret at the end with nothing
    // selected.
    if (m_text.equals(text))
        return;
    m_text.assign(text);
    m_selStart = Length();
    m_selLength = 0;
}

std::u16string NumericEditRules::SelectedText() const
{
    return m_text.substr(static_cast<std::size_t>(m_selStart),
                         static_cast<std::size_t>(m_selLength));
}

void NumericEditRules::setCaretInternal(int position)
{
    m_selStart = std::clamp(position, 0, Length());
    m_selLength = 0;
}

void NumericEditRules::selectInternal(int start, int length)
{
    m_selStart = std::clamp(start, 0, Length());
    // The start is clamped first, so the length can never reach past the end of the text.
    m_selLength = std::clamp(length, 0, Length() - m_selStart);
}

void NumericEditRules::SetCaret(int position)
{
    setCaretInternal(position);
}
void NumericEditRules::SetSelection(int start, int length)
{
    selectInternal(start, length);
}
void NumericEditRules::SelectAll()
{
    selectInternal(0, Length());
}

void NumericEditRules::AssignDecimals(int decimals)
{
    m_decimals = std::clamp(decimals, 0, kMaxDecimals);
    // For decimals 2 the mask is "0.00"; it always uses "." whatever the field's separator is.
    m_formatMask =
        m_decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(m_decimals), '0');
}

void NumericEditRules::SetDecimals(int decimals)
{
    AssignDecimals(decimals);
    UpdateFormat();
}

double NumericEditRules::Value() const
{
    return TextToFloat(Utf16ToUtf8(m_text.str()),
                       Utf16ToUtf8(std::u16string_view(&m_separator, 1)));
}

void NumericEditRules::SetValue(double value)
{
    const std::string separator = Utf16ToUtf8(std::u16string_view(&m_separator, 1));
    replaceText(Utf8ToUtf16(FloatToFixed(value, m_decimals, separator)));
}

void NumericEditRules::UpdateFormat()
{
    AssignDecimals(m_decimals); // rebuilds FormatMask
    // Changing decimals from 2 to 3 turns "1.50" into 1.5 and then into "1.500".
    SetValue(Value());
}

bool NumericEditRules::RangeViolated() const
{
    // Equal bounds, such as both 0, switch the range check off.
    if (m_minValue == m_maxValue)
        return false;
    const double value = Value();
    return value < m_minValue || value > m_maxValue;
}

void NumericEditRules::KeyDown(int &key)
{
    // Only Delete is handled; setting key to 0 tells the caller the key was consumed.
    if (m_readOnly || key != kVkDelete)
        return;
    if (m_selLength > 0)
        DeleteSelection();
    else
        DeleteCharacter(DeleteKind::Delete);
    key = 0;
}

NumericEditRules::Request NumericEditRules::requestOf(char16_t c) const
{
    switch (c) {
    case kCtrlC:
        return Request::Copy;
    case kCtrlV:
        return Request::Paste;
    case kCtrlX:
        return Request::Cut;
    default:
        return Request::None;
    }
}

NumericEditRules::Request NumericEditRules::KeyPress(char16_t c)
{
    // The handler sees the character first and may replace or clear it.
    if (OnKeyPress)
        OnKeyPress(c);
    // A read-only field hands the character to the native edit unchanged.
    if (m_readOnly)
        return requestOf(c);
    // Copy, paste and cut characters become requests of the native edit.
    if (c == kCtrlC || c == kCtrlV || c == kCtrlX)
        return requestOf(c);
    // The separator shrinks the selection; anything else removes it.
    const bool hadSelection = m_selLength > 0;
    // The separator collapses the selection to its start without deleting it, so the caret can
    // jump to the fraction from there.
    if (c == m_separator)
        m_selLength = 0;
    else
        DeleteSelection();
    // Whether the text had a sign before this character.
    const bool signFlag = m_text.hasMinus();
    // Only digits, "-", Backspace and the separator are kept.
    if (!(isDigit(c) || c == u'-' || c == kBackspace || c == m_separator))
        c = kNone;
    // No separator in an integer field.
    if (c == m_separator && m_decimals == 0)
        c = kNone;
    // "-" toggles the sign wherever the caret stands.
    if (c == u'-') {
        const int a = m_selStart;
        if (!m_text.hasMinus()) {
            m_text.insert(0, u'-');
            setCaretInternal(a + 1);
        } else {
            m_text.erase(0);
            setCaretInternal(a > 0 ? a - 1 : 0);
        }
        c = kNone;
    }
    // The length after the sign toggle, which the caret rules below work from.
    const int n = Length();
    // Nothing is appended after the last fraction digit.
    if (m_selStart == n && m_decimals > 0 && c != kBackspace && c != m_separator)
        c = kNone;
    // The separator moves the caret to the fraction digits.
    if (c == m_separator) {
        // For "12.50" n is 5, so the caret goes to 3, right before the first fraction digit.
        setCaretInternal(n - m_decimals);
        c = kNone;
    }
    // The caret never stands before the sign.
    if (signFlag && m_selStart == 0)
        setCaretInternal(1);
    if (c == kNone)
        return Request::None;
    // Backspace deletes one character unless it already removed a selection.
    if (c == kBackspace) {
        if (!hadSelection)
            DeleteCharacter(DeleteKind::Backspace);
        return Request::None;
    }
    // A digit: choose what it replaces, then the native insertion.
    const int s = m_selStart;
    const int b = n - m_decimals;
    // When the caret is at or before the first integer digit and charAt reports a "0" there, the
    // digit replaces that one character (index 1 after a sign, else index 0). Otherwise b is the
    // index of the first fraction digit. In "12.50" (b = 3), a caret at 3 or 4 overwrites a
    // fraction digit, and a caret at 2 inserts, giving "123.50".
    if (s <= 2 && charAt(2) == u'0' && signFlag)
        selectInternal(1, 1);
    else if (s <= 1 && charAt(1) == u'0')
        selectInternal(0, 1);
    else if (m_decimals == 0)
        ; // insert
    else if (s >= b)
        selectInternal(s, 1); // overwrite a fraction digit
    else if (s == b - 1)
        ; // insert right before the separator
    else
        selectInternal(s, 1); // overwrite an integer digit
    nativeInsert(c);
    return Request::None;
}

void NumericEditRules::nativeInsert(char16_t c)
{
    const int oldLength = Length();
    const int newLength = oldLength - m_selLength + 1;
    // An overwrite of one character never grows the text, so only an insertion can be refused.
    // With MaxLength 5, inserting into "12.50" would give 6 characters and is dropped.
    if (m_maxLength > 0 && newLength > m_maxLength && newLength > oldLength)
        return; // the native edit refuses a character that grows the text beyond MaxLength
    const auto start = static_cast<std::size_t>(m_selStart);
    if (m_selLength == 1) {
        m_text.set(start, c);
    } else {
        for (int i = 0; i < m_selLength; ++i)
            m_text.erase(start);
        m_text.insert(start, c);
    }
    setCaretInternal(m_selStart + 1);
}

void NumericEditRules::DeleteCharacter(DeleteKind kind)
{
    const int n = Length();
    // p is the 1-based position of the character to remove: the one before the caret for
    // Backspace, the one after it for Delete. Backspace at the start and Delete at the end do
    // nothing.
    const int p = m_selStart + (kind == DeleteKind::Delete ? 1 : 0);
    m_selLength = 0;
    if (p <= 0 || p >= n + 1)
        return;
    const auto at = static_cast<std::size_t>(p - 1); // index of character p
    const bool hasSign = m_text.hasMinus();
    if (m_decimals == 0) {
        // The last digit of an integer field becomes "0" (or "-0") instead of leaving no digit at
        // all.
        if (p == 2 && n == 2 && hasSign) {
            m_text.assign(u"-0");
            setCaretInternal(1);
        } else if (p == 1 && n == 1) {
            m_text.assign(u"0");
            setCaretInternal(1);
        } else {
            m_text.erase(at);
            setCaretInternal(p - 1);
        }
        return;
    }
    // b is the 1-based position of the separator.
    const int b = n - m_decimals;
    if (p > b) {
        // A removed fraction digit is made up by a "0" at the end: Backspace after the "5" of
        // "12.50" gives "12.00".
        m_text.erase(at);
        m_text.insert(m_text.size(), u'0');
        setCaretInternal(p - 1);
    } else if (p == b) {
        // The separator is never removed; the caret only steps over it.
        setCaretInternal(kind == DeleteKind::Delete ? b : b - 1);
    } else if (p == 2 && p == b - 1 && hasSign) {
        // A lone integer digit becomes "0", so "-7.50" turns into "-0.50". The sign itself, at p
        // == 1 of a signed text, reaches the last branch and is erased.
        m_text.set(at, u'0');
        setCaretInternal(1);
    } else if (p == 1 && p == b - 1) {
        m_text.set(at, u'0');
        setCaretInternal(1);
    } else {
        m_text.erase(at);
        setCaretInternal(p - 1);
    }
}

void NumericEditRules::DeleteSelection()
{
    const int k = m_selLength;
    // The caret goes to the end of the selection, and k Backspaces run through the rules.
    // Selecting all of "12.50" and deleting it gives "0.00": the fraction digits become zeros, one
    // Backspace only steps over the separator, and the last digit turns into "0".
    setCaretInternal(m_selStart + k);
    for (int i = 0; i < k; ++i)
        DeleteCharacter(DeleteKind::Backspace);
}

std::u16string NumericEditRules::Cut()
{
    if (m_readOnly)
        return {};
    // The text is copied before it is deleted; a read-only field returns an empty string and keeps
    // its text.
    std::u16string selected = SelectedText();
    DeleteSelection();
    return selected;
}

void NumericEditRules::feed(std::u16string_view characters)
{
    for (const char16_t c : characters)
        KeyPress(c); // a request among pasted characters is dropped
}

void NumericEditRules::Paste(std::u16string_view clipboard)
{
    if (m_readOnly)
        return;
    // The selection goes first, so a pasted separator moves the caret from where the selection
    // began.
    DeleteSelection();
    feed(clipboard);
}

void NumericEditRules::InsertCharacters(std::u16string_view characters)
{
    if (m_readOnly)
        return;
    feed(characters);
}
