#pragma once

#include <QLineEdit>

// A one-line edit whose length limit binds the user's typing and pasting
// only: a text that the program sets is kept whole. A paste is cut to what
// still fits; once the text is at the limit, typing adds nothing. The user
// changes nothing, by any channel, while the field is read-only or takes no
// input (TLockablePage::TakesInput).
class TUserLimitedEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TUserLimitedEdit(QWidget *parent = nullptr);

    // 0: no limit.
    void SetUserLimit(int limit);
    int UserLimit() const { return limit_; }

    // Sets the text as the program does: no limit applies.
    void SetProgramText(const QString &text);

    // Whether a change by the user may land now.
    bool TakesText() const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    class TLimit;
    friend class TLimit;

    void RememberReplaced();

    int limit_ = 0;
    bool programWrite_ = false;
    QString lastText_;
    // The part of lastText_ that the next edit replaces: the selection, or
    // the empty run at the caret.
    qsizetype replaceStart_ = 0;
    qsizetype replaceEnd_ = 0;
};
