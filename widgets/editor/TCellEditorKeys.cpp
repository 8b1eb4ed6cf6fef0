/*
 * Sorts a key press into one action from its key, modifiers and text, keeping no state between
 * calls. ActionOf asks in a fixed order: Enter, the shortcuts, the plain editing keys, and last
 * whether the key types text. OverridesShortcut shares the shortcut table with it, so a shortcut
 * the editor acts on is also claimed from the window.
 */
#include "TCellEditorKeys.h"

namespace {

Qt::KeyboardModifiers ModifiersOf(const QKeyEvent *event)
{
    // Keys of the number pad carry an extra modifier; without dropping it, the exact comparisons
    // below would fail for them.
    return event->modifiers() & ~Qt::KeypadModifier;
}

bool Is(const QKeyEvent *event, Qt::KeyboardModifiers modifiers, int key)
{
    // The modifiers must match exactly: Ctrl+Shift+Insert is not Ctrl+Insert.
    return ModifiersOf(event) == modifiers && event->key() == key;
}

// What a line edit takes as typed text: printable characters and format
// characters, but nothing typed with Ctrl alone, which is a shortcut.
bool IsTypedText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    // Only the first character decides. A surrogate pair is joined first, since half of one does
    // not count as printable and an emoji would be refused.
    char32_t c = text.at(0).unicode();
    if (text.at(0).isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        c = QChar::surrogateToUcs4(text.at(0), text.at(1));
    // Format characters, such as the zero-width joiner, are not printable to Qt and may be typed
    // with Ctrl+Shift, so they are accepted before both tests.
    if (QChar::category(c) == QChar::Other_Format)
        return true;
    // Only Ctrl and Ctrl+Shift are refused. Ctrl+Alt passes, because Windows reports AltGr that
    // way and many layouts type characters with it.
    const Qt::KeyboardModifiers modifiers = ModifiersOf(event);
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return QChar::isPrint(c) || QChar::category(c) == QChar::Other_PrivateUse;
}

TCellEditorKeys::TAction ShortcutOf(const QKeyEvent *event)
{
    using TAction = TCellEditorKeys::TAction;
    if (event->matches(QKeySequence::SelectAll))
        return TAction::SelectAll;
    if (event->matches(QKeySequence::Copy) || Is(event, Qt::ControlModifier, Qt::Key_Insert))
        return TAction::Copy;
    // Shift+Delete has to be caught here, because ActionOf lets Shift through to its plain keys
    // and would take it for Delete.
    if (event->matches(QKeySequence::Cut) || Is(event, Qt::ShiftModifier, Qt::Key_Delete))
        return TAction::Cut;
    if (event->matches(QKeySequence::Paste) || Is(event, Qt::ShiftModifier, Qt::Key_Insert))
        return TAction::Paste;
    if (event->matches(QKeySequence::Undo))
        return TAction::Undo;
    if (event->matches(QKeySequence::Redo) || Is(event, Qt::ControlModifier, Qt::Key_Y)
        || Is(event, Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))
        return TAction::Redo;
    if (event->matches(QKeySequence::DeleteStartOfWord))
        return TAction::DeleteWordBefore;
    if (event->matches(QKeySequence::DeleteEndOfWord))
        return TAction::DeleteWordAfter;
    return TAction::None;
}

} // namespace

TCellEditorKeys::TAction TCellEditorKeys::ActionOf(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return TAction::Enter;
    if (const TAction shortcut = ShortcutOf(event); shortcut != TAction::None)
        return shortcut;
    // Shift is let through, so that Shift+Left is still Left and Extends tells the two apart. With
    // Ctrl, Alt or Meta these keys are not plain editing keys.
    if (!(ModifiersOf(event) & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        switch (event->key()) {
        case Qt::Key_Backspace:
            return TAction::Backspace;
        case Qt::Key_Delete:
            return TAction::Delete;
        case Qt::Key_Left:
            return TAction::Left;
        case Qt::Key_Right:
            return TAction::Right;
        case Qt::Key_Home:
            return TAction::Home;
        case Qt::Key_End:
            return TAction::End;
        default:
            break;
        }
    }
    return IsTypedText(event) ? TAction::Type : TAction::None;
}

bool TCellEditorKeys::OverridesShortcut(const QKeyEvent *event)
{
    if (ShortcutOf(event) != TAction::None)
        return true;
    const Qt::KeyboardModifiers modifiers = ModifiersOf(event);
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        // Qt numbers the character keys below Key_Escape, so letters and digits are claimed, while
        // function keys, Enter, up and down are left to the window.
        return event->key() < Qt::Key_Escape;
    }
}

bool TCellEditorKeys::Extends(const QKeyEvent *event)
{
    return event->modifiers() & Qt::ShiftModifier;
}
