#include "FnpNumericEdit.h"

#include "application.h"
#include "regional.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStringView>

#include <limits>

namespace {

const QString kVersion = QStringLiteral("1.00.01");

std::u16string toU16(const QString &text)
{
    return std::u16string(QStringView(text).utf16(), static_cast<std::size_t>(text.size()));
}

QString toQString(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

QString withShortcut(const QString &text, QKeySequence::StandardKey key)
{
#if QT_CONFIG(shortcut)
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    if (!shortcut.isEmpty())
        return text + QLatin1Char('\t') + shortcut;
#else
    Q_UNUSED(key);
#endif
    return text;
}

} // namespace

TFnpNumericEdit::TFnpNumericEdit(QWidget *parent)
    : QLineEdit(parent), m_rules(userDecimalSeparator().unicode())
{
    // The base edit's own limit would cut direct writes and the sign toggle; the field's
    // MaxLength lives in the rules.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    resize(73, sizeHint().height());
    QLineEdit::setAlignment(Qt::AlignRight);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    m_rules.OnKeyPress = [this](char16_t &c) {
        if (OnKeyPress) {
            QChar key(c);
            OnKeyPress(this, key);
            c = key.unicode();
        }
    };
    connect(this, &QLineEdit::textEdited, this, &TFnpNumericEdit::onTextEdited);
    connect(this, &QLineEdit::textChanged, this, &TFnpNumericEdit::onTextChanged);

    // The rules were made showing Value 0 with 2 decimals.
    pushState();
    m_changed = false;
}

TFnpNumericEdit::~TFnpNumericEdit() = default;

Qt::Alignment TFnpNumericEdit::Alignment() const
{
    return QLineEdit::alignment();
}

void TFnpNumericEdit::setAlignment(Qt::Alignment alignment)
{
    if (alignment != QLineEdit::alignment())
        QLineEdit::setAlignment(alignment);
}

int TFnpNumericEdit::Decimals() const
{
    return m_rules.Decimals();
}

void TFnpNumericEdit::setDecimals(int decimals)
{
    operate([&] { m_rules.SetDecimals(decimals); });
}

double TFnpNumericEdit::Value() const
{
    return m_rules.Value();
}

void TFnpNumericEdit::setValue(double value)
{
    operate([&] { m_rules.SetValue(value); });
}

QString TFnpNumericEdit::Version() const
{
    return kVersion;
}

void TFnpNumericEdit::setVersion(const QString &) {}

int TFnpNumericEdit::MaxLength() const
{
    return m_rules.MaxLength();
}

void TFnpNumericEdit::setMaxLength(int maxLength)
{
    m_rules.SetMaxLength(maxLength);
}

bool TFnpNumericEdit::ReadOnly() const
{
    return m_rules.ReadOnly();
}

void TFnpNumericEdit::setReadOnly(bool readOnly)
{
    m_rules.SetReadOnly(readOnly);
    QLineEdit::setReadOnly(readOnly);
}

void TFnpNumericEdit::pullSelection()
{
    if (hasSelectedText())
        m_rules.SetSelection(selectionStart(), selectionLength());
    else
        m_rules.SetCaret(cursorPosition());
}

void TFnpNumericEdit::pushState()
{
    {
        const QScopedValueRollback pushing(m_pushing, true);
        const QString current = QLineEdit::text();
        if (!m_rules.Chars().equals(std::u16string_view(
                QStringView(current).utf16(), static_cast<std::size_t>(current.size())))) {
            QLineEdit::setText(toQString(m_rules.Text()));
            m_changed = true;
        }
        const int start = m_rules.SelStart();
        const int length = m_rules.SelLength();
        const int widgetStart = hasSelectedText() ? selectionStart() : cursorPosition();
        const int widgetLength = hasSelectedText() ? selectionLength() : 0;
        if (start != widgetStart || length != widgetLength) {
            if (length > 0)
                setSelection(start, length);
            else
                setCursorPosition(start);
        }
    }
}

template <class F> void TFnpNumericEdit::operate(F &&operation)
{
    if (m_operationDepth == 0) {
        pullSelection();
        m_changed = false;
    }
    ++m_operationDepth;
    try {
        operation();
    } catch (...) {
        --m_operationDepth;
        finishOperation(); // what the operation changed before the error stays
        throw;
    }
    --m_operationDepth;
    finishOperation();
}

void TFnpNumericEdit::finishOperation()
{
    if (m_operationDepth > 0)
        return;
    pushState();
    if (m_changed) {
        m_changed = false;
        if (OnChange)
            OnChange(this);
    }
}

void TFnpNumericEdit::onTextEdited()
{
    // The base edit changed the text by itself (its own editing of a key, a drop, an input
    // method, or a base-class slot called through a QLineEdit pointer). textEdited comes right
    // before textChanged; the change is undone there.
    if (!m_pushing)
        m_nativeEdit = true;
}

void TFnpNumericEdit::onTextChanged(const QString &text)
{
    if (m_pushing)
        return;
    if (m_nativeEdit) {
        m_nativeEdit = false;
        ++m_reverts;
        const bool changed = m_changed;
        pushState(); // back to the rules' text; setText also clears the base's undo history
        m_changed = changed;
        return;
    }
    // A direct write of the text: the rules take it as it is.
    m_rules.SetText(toU16(text));
    pullSelection();
    if (m_operationDepth > 0) {
        m_changed = true; // raised when the operation ends
    } else {
        // Raised from inside the base edit's setText: reported like a component's handler.
        raiseNotifyEvent(OnChange, this);
    }
}

void TFnpNumericEdit::characterPath(char16_t c)
{
    auto request = NumericEditRules::Request::None;
    operate([&] { request = m_rules.KeyPress(c); });
    switch (request) {
    case NumericEditRules::Request::Copy:
        copyRequest();
        break;
    case NumericEditRules::Request::Paste:
        pasteRequest();
        break;
    case NumericEditRules::Request::Cut:
        cutRequest();
        break;
    case NumericEditRules::Request::None:
        break;
    }
}

void TFnpNumericEdit::copyRequest()
{
    QLineEdit::copy();
}

void TFnpNumericEdit::cutRequest()
{
    if (m_rules.ReadOnly())
        return;
    QLineEdit::copy(); // the base edit's own copy of the selection
    operate([&] { m_rules.DeleteSelection(); });
}

void TFnpNumericEdit::pasteRequest()
{
    if (m_rules.ReadOnly())
        return;
    const QString clipboard = QGuiApplication::clipboard()->text();
    operate([&] { m_rules.Paste(toU16(clipboard)); });
}

void TFnpNumericEdit::deleteRequest()
{
    if (m_rules.ReadOnly())
        return;
    operate([&] { m_rules.DeleteSelection(); });
}

// The slots are mostly run by signals (menu actions, buttons): their errors are reported like
// a component's handler's.
void TFnpNumericEdit::cut()
{
    runReportingErrors(this, [this] { cutRequest(); });
}

void TFnpNumericEdit::paste()
{
    runReportingErrors(this, [this] { pasteRequest(); });
}

void TFnpNumericEdit::del()
{
    runReportingErrors(this, [this] {
        operate([this] {
            int key = NumericEditRules::kVkDelete;
            m_rules.KeyDown(key);
        });
    });
}

void TFnpNumericEdit::backspace()
{
    runReportingErrors(this, [this] { characterPath(NumericEditRules::kBackspace); });
}

void TFnpNumericEdit::insert(const QString &text)
{
    runReportingErrors(this, [&] { operate([&] { m_rules.InsertCharacters(toU16(text)); }); });
}

void TFnpNumericEdit::undo() {}
void TFnpNumericEdit::redo() {}

bool TFnpNumericEdit::isTextInput(const QKeyEvent *e) const
{
    // What QLineEdit itself would insert as text (QInputControl::isAcceptableInput).
    const QString text = e->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = e->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

void TFnpNumericEdit::keyPressEvent(QKeyEvent *e)
{
    e->accept();
    runReportingErrors(this, [&] { handleKeyPress(e); });
}

void TFnpNumericEdit::handleKeyPress(QKeyEvent *e)
{
    // Key down: Delete, whatever the modifiers, goes to the rules and is consumed;
    // then OnKeyDown.
    int key = e->key();
    const Qt::KeyboardModifiers shift = e->modifiers();
    if (key == Qt::Key_Delete && !m_rules.ReadOnly()) {
        operate([&] {
            int vk = NumericEditRules::kVkDelete;
            m_rules.KeyDown(vk);
        });
        key = 0;
    }
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    if (key == 0)
        return;

    // The character that the key makes, or the request it makes of the edit.
    if (e->key() == Qt::Key_Backspace) {
        if (shift & Qt::AltModifier)
            return; // Alt+Backspace is undo
        // Ctrl+Backspace types the DEL character, as in a classic edit control; the filter
        // refuses it (after removing the selection).
        characterPath(shift & Qt::ControlModifier ? char16_t(0x7F) : NumericEditRules::kBackspace);
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        if (e->key() == Qt::Key_V)
            characterPath(NumericEditRules::kCtrlV);
        else
            pasteRequest(); // Shift+Insert, the Paste key
        return;
    }
    if (e->matches(QKeySequence::Cut)) {
        if (e->key() == Qt::Key_X)
            characterPath(NumericEditRules::kCtrlX);
        else
            cutRequest();
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        if (e->key() == Qt::Key_C)
            characterPath(NumericEditRules::kCtrlC);
        else
            copyRequest();
        return;
    }
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) ||
        e->matches(QKeySequence::DeleteStartOfWord) || e->matches(QKeySequence::DeleteEndOfWord) ||
        e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteCompleteLine))
        return;
    if (isTextInput(e)) {
        for (const QChar c : e->text())
            characterPath(c.unicode());
        return;
    }
    // Navigation, selection, Enter and the like keep the base edit's handling; an edit it would
    // still make is undone in onTextChanged.
    e->ignore();
    QLineEdit::keyPressEvent(e);
}

void TFnpNumericEdit::focusInEvent(QFocusEvent *e)
{
    runReportingErrors(this, [&] { handleFocusIn(e); });
}

void TFnpNumericEdit::handleFocusIn(QFocusEvent *e)
{
    const Qt::FocusReason reason = e->reason();
    // The base edit selects all on Tab, Backtab and shortcut focus by itself; the select-all
    // here follows AutoSelect instead.
    const bool baseSelects = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::ShortcutFocusReason;
    QFocusEvent forwarded(QEvent::FocusIn, baseSelects ? Qt::OtherFocusReason : reason);
    QLineEdit::focusInEvent(&forwarded);

    if (m_entered && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                      reason == Qt::MenuBarFocusReason))
        return; // the window was reactivated, or a popup closed: the focus never left
    // A field that gets the focus while its window is inactive is entered when the window
    // becomes active (the focus-in event then comes with ActiveWindowFocusReason).
    m_entered = true;
    const bool fromClick =
        reason == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (m_autoSelect && !fromClick)
        operate([&] { m_rules.SelectAll(); });
    if (OnEnter)
        OnEnter(this);
}

bool TFnpNumericEdit::leavesForGood() const
{
    // The focus leaves the field in the field's sense when it goes to another widget of the same
    // window. It does not when the window is deactivated (a message box, another program: no
    // widget has the focus for now) or a popup opens (the focus widget stays); it comes back
    // without a new enter.
    const QWidget *next = QApplication::focusWidget();
    return next && next != this && next->window() == window();
}

void TFnpNumericEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    runReportingErrors(this, [&] { handleFocusOut(e); });
}

void TFnpNumericEdit::handleFocusOut(QFocusEvent *e)
{
    if (!m_entered || e->reason() == Qt::PopupFocusReason ||
        e->reason() == Qt::MenuBarFocusReason || !leavesForGood())
        return;
    m_entered = false;
    if (m_rules.RangeViolated()) { // an EConvertError stops here, before OnExit
        if (OnInvalidEntry)
            OnInvalidEntry(this);
    }
    if (OnExit)
        OnExit(this);
}

QMenu *TFnpNumericEdit::buildMenu(bool connectActions, EditCommands *commands)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool editable = !m_rules.ReadOnly();
    const bool selection = hasSelectedText();

    auto add = [&](const QString &objectName, const QString &text, bool enabled) {
        QAction *action = menu->addAction(text);
        action->setObjectName(objectName);
        action->setEnabled(enabled);
        return action;
    };
    add(QStringLiteral("edit-undo"), withShortcut(QLineEdit::tr("&Undo"), QKeySequence::Undo),
        false);
    add(QStringLiteral("edit-redo"), withShortcut(QLineEdit::tr("&Redo"), QKeySequence::Redo),
        false);
    menu->addSeparator();
    QAction *cutAction =
        add(QStringLiteral("edit-cut"), withShortcut(QLineEdit::tr("Cu&t"), QKeySequence::Cut),
            editable && selection && echoMode() == QLineEdit::Normal);
    QAction *copyAction =
        add(QStringLiteral("edit-copy"), withShortcut(QLineEdit::tr("&Copy"), QKeySequence::Copy),
            selection && echoMode() == QLineEdit::Normal);
    QAction *pasteAction = add(QStringLiteral("edit-paste"),
                               withShortcut(QLineEdit::tr("&Paste"), QKeySequence::Paste),
                               editable && !QGuiApplication::clipboard()->text().isEmpty());
    QAction *deleteAction =
        add(QStringLiteral("edit-delete"), QLineEdit::tr("Delete"), editable && selection);
    menu->addSeparator();
    QAction *selectAllAction =
        add(QStringLiteral("select-all"),
            withShortcut(QLineEdit::tr("Select All"), QKeySequence::SelectAll),
            !text().isEmpty() && selectedText().size() != text().size());

    if (commands)
        *commands = {cutAction, pasteAction, deleteAction};

    // Copy and Select All change no text and keep the base edit's handling.
    connect(copyAction, &QAction::triggered, this, &QLineEdit::copy);
    connect(selectAllAction, &QAction::triggered, this, &QLineEdit::selectAll);
    if (connectActions) {
        // Run from inside Qt's signal delivery: errors are reported like a component's.
        connect(cutAction, &QAction::triggered, this,
                [this] { runReportingErrors(this, [this] { cutRequest(); }); });
        connect(pasteAction, &QAction::triggered, this,
                [this] { runReportingErrors(this, [this] { pasteRequest(); }); });
        connect(deleteAction, &QAction::triggered, this,
                [this] { runReportingErrors(this, [this] { deleteRequest(); }); });
    }
    return menu;
}

QMenu *TFnpNumericEdit::createStandardContextMenu()
{
    return buildMenu(true);
}

void TFnpNumericEdit::contextMenuEvent(QContextMenuEvent *e)
{
    // The command runs after the menu has closed, here, so that an exception of a handler
    // leaves this event function.
    QPointer<TFnpNumericEdit> self(this);
    EditCommands commands;
    QPointer<QMenu> menu(buildMenu(false, &commands));
    QAction *chosen = menu->exec(e->globalPos());
    e->accept();
    if (!self || !menu || !chosen)
        return;
    // The actions die with the menu: decide first.
    const bool cut = chosen == commands.cut;
    const bool paste = chosen == commands.paste;
    const bool remove = chosen == commands.remove;
    delete menu.data();
    runReportingErrors(this, [&] {
        if (cut)
            cutRequest();
        else if (paste)
            pasteRequest();
        else if (remove)
            deleteRequest();
    });
}

void TFnpNumericEdit::mouseMoveEvent(QMouseEvent *e)
{
    // With dragging enabled, the base edit starts a drag here and removes the dragged text when
    // it was moved elsewhere. That removal is undone as a native edit and made again through
    // DeleteSelection.
    const bool hadSelection = hasSelectedText();
    const int widgetStart = selectionStart();
    const int widgetLength = selectionLength();
    const int reverts = m_reverts;
    QLineEdit::mouseMoveEvent(e);
    if (m_reverts != reverts && hadSelection && !m_rules.ReadOnly()) {
        setSelection(widgetStart, widgetLength);
        runReportingErrors(this, [&] { operate([&] { m_rules.DeleteSelection(); }); });
    }
}

void TFnpNumericEdit::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // Middle-click paste of the X11 selection at the caret that the press has placed.
        e->accept();
        if (m_rules.ReadOnly())
            return;
        const QString selection = QGuiApplication::clipboard()->text(QClipboard::Selection);
        const int caret = cursorPosition();
        runReportingErrors(this, [&] {
            operate([&] {
                m_rules.SetCaret(caret);
                m_rules.InsertCharacters(toU16(selection));
            });
        });
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TFnpNumericEdit::dropEvent(QDropEvent *e)
{
    if (m_rules.ReadOnly() || !e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    const QString dropped = e->mimeData()->text();
    const int position = cursorPositionAt(e->position().toPoint());
    // Always a copy: the field may refuse some or all of the characters, and a source that
    // honours a move would delete its text (within the field, the base edit would remove the
    // dragged text itself).
    e->setDropAction(Qt::CopyAction);
    e->accept();
    QDragLeaveEvent leave; // hides the drop caret that dragMoveEvent showed
    QLineEdit::dragLeaveEvent(&leave);
    runReportingErrors(this, [&] {
        operate([&] {
            m_rules.SetCaret(position);
            m_rules.InsertCharacters(toU16(dropped));
        });
    });
}

void TFnpNumericEdit::inputMethodEvent(QInputMethodEvent *e)
{
    if (m_rules.ReadOnly()) {
        e->ignore();
        return;
    }
    e->accept();
    const QString commit = e->commitString();
    const int replacementStart = e->replacementStart();
    const int replacementLength = e->replacementLength();
    runReportingErrors(this, [&] {
        if (!commit.isEmpty() || replacementLength > 0) {
            const int caret = cursorPosition();
            operate([&] {
                if (replacementLength > 0) {
                    m_rules.SetSelection(caret + replacementStart, replacementLength);
                    if (commit.isEmpty())
                        m_rules.DeleteSelection();
                }
                m_rules.InsertCharacters(toU16(commit));
            });
        }
        // The base edit shows the preedit text (which is not part of the text). It would remove
        // a selection when a composition starts: remove it through the rules first.
        if (!e->preeditString().isEmpty() && hasSelectedText())
            operate([&] { m_rules.DeleteSelection(); });
    });
    QInputMethodEvent preedit(e->preeditString(), e->attributes());
    QLineEdit::inputMethodEvent(&preedit);
}
