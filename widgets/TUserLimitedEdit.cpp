#include "TUserLimitedEdit.h"

#include "TUserLimitedEditAccessible.h"

#include <QAccessible>
#include <QScopedValueRollback>
#include <QValidator>

#include <algorithm>
#include <limits>

// Qt passes every change of the text, typed or set, through the validator,
// which may change it; so it is where the limit can tell the two apart and
// cut only what the user inserted.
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
        const int limit = edit_->limit_;
        if (edit_->programWrite_ || limit <= 0 || input.size() <= limit)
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

void TUserLimitedEdit::SetUserLimit(int limit)
{
    limit_ = limit;
}

void TUserLimitedEdit::SetProgramText(const QString &text)
{
    const QScopedValueRollback write(programWrite_, true);
    setText(text);
}
