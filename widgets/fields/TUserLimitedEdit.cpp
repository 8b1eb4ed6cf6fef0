#include "TUserLimitedEdit.h"

#include "TLockablePage.h"
#include "TUserLimitedEditAccessible.h"

#include <QAccessible>
#include <QDropEvent>
#include <QScopedValueRollback>
#include <QValidator>

#include <algorithm>
#include <limits>

// Qt passes every change of the text, typed or set, through the validator,
// which may change it; so it is where the limit can tell the two apart and
// cut only what the user inserted, and where a change by the user is refused
// when the field takes none, whichever way it came and whenever it began.
class TUserLimitedEdit::TLimit : public QValidator
{
public:
    explicit TLimit(TUserLimitedEdit *edit)
        : QValidator(edit)
        , edit_(edit)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        if (edit_->programWrite_)
            return Acceptable;
        if (!edit_->TakesText()) {
            // Qt undoes a refused edit itself, but not an undo or a redo;
            // handing back the text as it was refuses them all alike.
            if (input != edit_->lastText_) {
                input = edit_->lastText_;
                pos = static_cast<int>(std::min<qsizetype>(pos, input.size()));
            }
            return Acceptable;
        }
        const int limit = edit_->limit_;
        if (limit <= 0 || input.size() <= limit)
            return Acceptable;
        const QString &before = edit_->lastText_;
        if (input.size() <= before.size())
            return Acceptable; // nothing grew: a deletion or a replacement
        // The inserted run lies between the parts the two texts share, and
        // no further out than the selection it replaced (or the caret): a
        // pasted text that happens to begin or end like the old one must
        // not be taken for kept characters.
        const qsizetype shortest = std::min(before.size(), input.size());
        const qsizetype prefixLimit = std::min<qsizetype>(shortest, edit_->replaceStart_);
        qsizetype prefix = 0;
        while (prefix < prefixLimit && before[prefix] == input[prefix])
            ++prefix;
        const qsizetype suffixLimit
            = std::min<qsizetype>(shortest - prefix, before.size() - edit_->replaceEnd_);
        qsizetype suffix = 0;
        while (suffix < suffixLimit
            && before[before.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const qsizetype inserted = input.size() - prefix - suffix;
        const qsizetype kept = input.size() - inserted;
        const qsizetype room = std::max<qsizetype>(0, limit - kept);
        if (room == 0)
            return Invalid;
        input = input.left(prefix) + input.mid(prefix, room) + input.right(suffix);
        pos = static_cast<int>(prefix + room);
        return Acceptable;
    }

private:
    TUserLimitedEdit *edit_;
};

TUserLimitedEdit::TUserLimitedEdit(QWidget *parent)
    : QLineEdit(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(TUserLimitedEditAccessible::Create);
        return true;
    }();
    Q_UNUSED(accessible);

    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new TLimit(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { lastText_ = text; });
    // Qt reports the selection and the caret only after an edit has been
    // validated, so what the next edit replaces is known from the last report.
    connect(this, &QLineEdit::selectionChanged, this, &TUserLimitedEdit::RememberReplaced);
    connect(this, &QLineEdit::cursorPositionChanged, this, &TUserLimitedEdit::RememberReplaced);
}

void TUserLimitedEdit::RememberReplaced()
{
    replaceStart_ = hasSelectedText() ? selectionStart() : cursorPosition();
    replaceEnd_ = hasSelectedText() ? selectionEnd() : cursorPosition();
}

bool TUserLimitedEdit::TakesText() const
{
    return TLockablePage::TakesInput(this) && !isReadOnly();
}

// The drop itself is refused by the validator, but the source must hear it
// refused too, and see so while the drag moves: a source that moves its text
// would otherwise delete it.
void TUserLimitedEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (TakesText())
        QLineEdit::dragEnterEvent(event);
    else
        event->ignore();
}

void TUserLimitedEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (TakesText())
        QLineEdit::dragMoveEvent(event);
    else
        event->ignore();
}

void TUserLimitedEdit::dropEvent(QDropEvent *event)
{
    if (TakesText())
        QLineEdit::dropEvent(event);
    else
        event->ignore();
}

void TUserLimitedEdit::SetUserLimit(int limit)
{
    limit_ = limit;
}

void TUserLimitedEdit::SetProgramText(const QString &text)
{
    const QScopedValueRollback write(programWrite_, true);
    setText(text);
}
