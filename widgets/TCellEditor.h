#pragma once

#include <QLineEdit>

// The in-place editor of a grid: a frameless edit over the current cell with
// no length limit. Keys that move between cells (up, down, page keys, and
// left, right, home and end at the edge of the text or with Ctrl) are the
// grid's, not the editor's; Enter selects the whole text.
class TCellEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit TCellEditor(QWidget *parent = nullptr);

signals:
    void NavigationKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool BelongsToGrid(const QKeyEvent *event) const;
    bool AtLeftSide() const;
    bool AtRightSide() const;
};
