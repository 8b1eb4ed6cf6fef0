#pragma once

#include <QAccessibleWidget>

class TCellEditor;

// The screen reader's view of the cell editor: an editable text named like
// its table, whose value is the text. The text interfaces read the caret,
// the selection and the text, and change it as the person's own edits do.
class TCellEditorAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface
{
public:
    explicit TCellEditorAccessible(QWidget *widget);

    static QAccessibleInterface *Create(const QString &className, QObject *object);
    // What a screen reader follows the editor by; nothing is sent while none
    // listens.
    static void TextChanged(
        QObject *editor, qsizetype position, const QString &removed, const QString &inserted);
    static void CaretMoved(QObject *editor, qsizetype cursor);
    static void SelectionChanged(QObject *editor, qsizetype low, qsizetype high);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    TCellEditor *Editor() const;
};
