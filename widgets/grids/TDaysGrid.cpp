#include "TDaysGrid.h"

#include "TCellEditor.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStringList>

TDaysGrid::TDaysGrid(const TGeometry &geometry, QWidget *parent)
    : TFixedGrid(geometry, parent)
{
    setCursor(Qt::IBeamCursor);
}

bool TDaysGrid::WindowShown()
{
    if (!windowShown_)
        windowShown_ = window()->isVisible();
    return windowShown_;
}

void TDaysGrid::CreateEditor()
{
    editor_ = new TCellEditor(this);
    editor_->setObjectName(objectName() + QStringLiteral("_editor"));
    editor_->hide();
    connect(editor_, &TCellEditor::textEdited, this, &TDaysGrid::TakeTypedText);
    connect(editor_, &TCellEditor::NavigationKey, this,
        [this](int key, Qt::KeyboardModifiers modifiers) { Navigate(key, modifiers); });
}

QString TDaysGrid::EditorName() const
{
    // The table's name, then the headers of the current cell's row and column.
    const QPoint cell = CurrentCell();
    QStringList where;
    if (FixedCols() > 0 && !Cell(0, cell.y()).isEmpty())
        where << Cell(0, cell.y());
    if (FixedRows() > 0 && !Cell(cell.x(), 0).isEmpty())
        where << QStringLiteral("сотрудник %1").arg(Cell(cell.x(), 0));
    if (where.isEmpty())
        return accessibleName();
    return accessibleName() + u' ' + where.join(QStringLiteral(", "));
}

void TDaysGrid::TakeTypedText(const QString &text)
{
    const QPoint cell = CurrentCell();
    // Straight into the cell: a typed change binds nothing.
    TFixedGrid::SetCell(cell.x(), cell.y(), text);
}

void TDaysGrid::Bind()
{
    if (!editor_)
        CreateEditor();
    const QPoint cell = CurrentCell();
    bound_ = true;
    emit EditTextRequested(cell.x(), cell.y());
    // The handler may have moved on (an error, a nested write); show what
    // the cell holds now.
    editor_->setAccessibleName(EditorName());
    editor_->setGeometry(CellRect(cell.x(), cell.y()));
    editor_->setText(Cell(cell.x(), cell.y()));
    editor_->selectAll();
    editor_->show();
    if (hasFocus())
        editor_->setFocus(Qt::OtherFocusReason);
}

void TDaysGrid::Unbind()
{
    bound_ = false;
    if (!editor_)
        return;
    // Hiding a focused widget would send the focus on to the next control;
    // the grid keeps it instead.
    if (editor_->hasFocus()) {
        const QScopedValueRollback quiet(quietFocus_, true);
        setFocus(Qt::OtherFocusReason);
    }
    editor_->hide();
}

void TDaysGrid::SetCell(int col, int row, const QString &text)
{
    TFixedGrid::SetCell(col, row, text);
    if (QPoint(col, row) != CurrentCell())
        return;
    if (editor_ || WindowShown())
        Bind();
}

void TDaysGrid::CurrentCellMoved()
{
    Unbind();
    Bind();
}

void TDaysGrid::mousePressEvent(QMouseEvent *event)
{
    Unbind();
    // A left press on a data cell makes it current, which binds the editor.
    TFixedGrid::mousePressEvent(event);
    if (!bound_)
        Bind();
}

void TDaysGrid::focusInEvent(QFocusEvent *event)
{
    TFixedGrid::focusInEvent(event);
    // A click is handled by the press that follows it.
    if (quietFocus_ || event->reason() == Qt::MouseFocusReason || !WindowShown())
        return;
    if (!bound_)
        Bind();
    else if (editor_)
        editor_->setFocus(event->reason());
}
