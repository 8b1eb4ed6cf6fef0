/*
 * Stores the cell texts in one flat vector, paints them itself, and tracks a current cell and an
 * anchor whose bounding block is the selection. Left clicks, and keys by way of Navigate, end in
 * MoveCurrent, which clamps the target, repaints, tells the screen reader and then calls the
 * CurrentCellMoved hook. A drag goes through MoveAnchor instead, which changes the block but not
 * the current cell. CellRect and CellAt convert between cells and pixels and must agree on the
 * same step.
 */
#include "TFixedGrid.h"

#include "TClassicLook.h"
#include "TFixedGridAccessible.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <stdexcept>

namespace {

// PaintCell and paintEvent write this width as a plain 1, so a change here has to be carried there
// too.
constexpr int kLineWidth = 1;
constexpr int kTextOffset = 2;
// No cell is wide enough to show more characters than this; drawing only
// them keeps a cell holding a huge pasted text as quick to paint as any.
constexpr qsizetype kMostVisibleChars = 256;

QString VisiblePart(const QString &text)
{
    if (text.size() <= kMostVisibleChars)
        return text;
    qsizetype n = kMostVisibleChars;
    // If the character at index 255 is the first half of a surrogate pair, the cut moves to 255
    // characters, so no half pair is drawn.
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

} // namespace

// The first data cell starts as a selection of one. The anchor is initialised from current_, which
// works because current_ is declared before it.
TFixedGrid::TFixedGrid(const TGeometry &geometry, QWidget *parent)
    : QFrame(parent)
    , geometry_(geometry)
    , cells_(static_cast<std::size_t>(geometry.colCount * geometry.rowCount))
    , current_(geometry.fixedCols, geometry.fixedRows)
    , anchor_(current_)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // The static runs its initialiser once, so the factory is installed with the first grid and
    // not again for later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(TFixedGridAccessible::Create);
        return true;
    }();
    Q_UNUSED(accessible);
}

void TFixedGrid::CheckCell(int col, int row) const
{
    if (col < 0 || col >= geometry_.colCount || row < 0 || row >= geometry_.rowCount)
        throw std::out_of_range("cell outside the grid");
}

// Row by row: with 5 columns, cell (2, 3) is at 3 * 5 + 2 = 17. There is no range check here;
// callers outside the paint loop run CheckCell first.
std::size_t TFixedGrid::Index(int col, int row) const
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(geometry_.colCount)
        + static_cast<std::size_t>(col);
}

const QString &TFixedGrid::Cell(int col, int row) const
{
    CheckCell(col, row);
    return cells_[Index(col, row)];
}

// An index outside the grid throws before anything changes. The text is stored before the notice
// goes out, so a listener that reads the cell back gets the new one. Header cells may be written
// too.
void TFixedGrid::SetCell(int col, int row, const QString &text)
{
    CheckCell(col, row);
    cells_[Index(col, row)] = text;
    UpdateCell(col, row);
    TFixedGridAccessible::CellChanged(this, col, row);
}

// Both corners belong to the block. With the current cell at (4, 2) and the anchor at (2, 3) it
// runs from (2, 2) to (4, 3), which is 3 by 2 cells.
QRect TFixedGrid::Selection() const
{
    return QRect(QPoint(std::min(current_.x(), anchor_.x()), std::min(current_.y(), anchor_.y())),
        QPoint(std::max(current_.x(), anchor_.x()), std::max(current_.y(), anchor_.y())));
}

// Each column takes its width plus one line, so with a width of 40 column 2 starts 82 pixels into
// the contents.
QRect TFixedGrid::CellRect(int col, int row) const
{
    const QRect area = contentsRect();
    return QRect(area.left() + col * (geometry_.colWidth + kLineWidth),
        area.top() + row * (geometry_.rowHeight + kLineWidth), geometry_.colWidth,
        geometry_.rowHeight);
}

QPoint TFixedGrid::CellAt(const QPoint &point) const
{
    const QPoint p = point - contentsRect().topLeft();
    // Division truncates toward zero, so without this test a point just left of or above the cells
    // would land in column or row 0.
    if (p.x() < 0 || p.y() < 0)
        return {-1, -1};
    const int col = p.x() / (geometry_.colWidth + kLineWidth);
    const int row = p.y() / (geometry_.rowHeight + kLineWidth);
    // The line is the last pixel of each step: with a width of 40, x = 81 gives column 1 and
    // remainder 40, which is the line after that column.
    const bool onLine = p.x() % (geometry_.colWidth + kLineWidth) >= geometry_.colWidth
        || p.y() % (geometry_.rowHeight + kLineWidth) >= geometry_.rowHeight;
    if (onLine || col >= geometry_.colCount || row >= geometry_.rowCount)
        return {-1, -1};
    return {col, row};
}

bool TFixedGrid::IsDataCell(QPoint cell) const
{
    return cell.x() >= geometry_.fixedCols && cell.x() < geometry_.colCount
        && cell.y() >= geometry_.fixedRows && cell.y() < geometry_.rowCount;
}

// Needs at least one data column and one data row, since std::clamp is undefined when the lower
// bound exceeds the upper.
QPoint TFixedGrid::ClampToData(QPoint cell) const
{
    return {std::clamp(cell.x(), geometry_.fixedCols, geometry_.colCount - 1),
        std::clamp(cell.y(), geometry_.fixedRows, geometry_.rowCount - 1)};
}

// The lines are left out of the update: their colours depend on whether the cell is fixed, not on
// its text or the focus.
void TFixedGrid::UpdateCell(int col, int row)
{
    update(CellRect(col, row));
}

void TFixedGrid::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    // Each rectangle is widened by one pixel right and down because PaintCell also draws the lines
    // there.
    for (int row = 0; row < geometry_.rowCount; ++row)
        for (int col = 0; col < geometry_.colCount; ++col)
            if (event->rect().intersects(CellRect(col, row).adjusted(0, 0, 1, 1)))
                PaintCell(painter, col, row);
}

void TFixedGrid::PaintCell(QPainter &painter, int col, int row)
{
    const QRect rect = CellRect(col, row);
    const bool fixed = !IsDataCell({col, row});
    // Focus in a child widget, such as an in-place editor, counts as the grid's own.
    const bool focused = hasFocus() || isAncestorOf(QApplication::focusWidget());
    const bool isCurrent = QPoint(col, row) == current_;
    // While focused, the current cell keeps the plain background and gets a focus frame; without
    // focus it is highlighted like the rest of the block.
    const bool highlighted = !fixed && Selection().contains(col, row) && !(focused && isCurrent);

    QColor background
        = fixed ? QColor::fromRgb(TClassicLook::clFixedCell) : palette().color(QPalette::Base);
    QColor text = palette().color(QPalette::Text);
    if (highlighted) {
        background = palette().color(QPalette::Highlight);
        text = palette().color(QPalette::HighlightedText);
    }
    painter.fillRect(rect, background);

    // The lines right of and below the cell.
    painter.setPen(palette().color(fixed ? QPalette::Shadow : QPalette::Midlight));
    painter.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom() + 1);
    painter.drawLine(rect.left(), rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1);
    if (fixed) {
        // A raised edge, as on the header cells of the classic grid.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
    }

    const QString &cell = cells_[Index(col, row)];
    if (!cell.isEmpty()) {
        // The clip cuts long text at the cell's edge, as the text rectangle is far wider than a
        // cell. It must be undone afterwards, or the clips of successive cells would intersect to
        // nothing.
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.setPen(text);
        painter.setFont(font());
        const QRect textRect(
            rect.left() + kTextOffset, rect.top() + kTextOffset, 1 << 20, rect.height());
        painter.drawText(
            textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, VisiblePart(cell));
        painter.restore();
    }

    if (focused && isCurrent) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect;
        option.backgroundColor = background;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

// A move without the anchor kept can change the selection though the current cell stays: pressing
// Right in the last column shrinks a block of several cells to one.
void TFixedGrid::MoveCurrent(QPoint cell, bool keepAnchor)
{
    cell = ClampToData(cell);
    const QRect before = Selection();
    const bool moved = cell != current_;
    current_ = cell;
    if (!keepAnchor)
        anchor_ = cell;
    const bool selectionChanged = before != Selection();
    if (moved || selectionChanged)
        update();
    if (moved)
        TFixedGridAccessible::CurrentCellMoved(this);
    if (selectionChanged)
        TFixedGridAccessible::SelectionChanged(this);
    // The hook comes last, when the state is complete. An override may pass the focus to an
    // editor, and the notice above is sent only while the grid itself has it.
    if (moved)
        CurrentCellMoved();
}

// Targets may step off the data cells, since MoveCurrent clamps them. A navigation key at the edge
// still returns true and so counts as handled. The page keys go to the first and last data rows.
bool TFixedGrid::Navigate(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const int firstCol = geometry_.fixedCols;
    const int lastCol = geometry_.colCount - 1;
    const int firstRow = geometry_.fixedRows;
    const int lastRow = geometry_.rowCount - 1;
    QPoint target = current_;
    switch (key) {
    case Qt::Key_Up:
        target.ry() = ctrl ? firstRow : target.y() - 1;
        break;
    case Qt::Key_Down:
        target.ry() = ctrl ? lastRow : target.y() + 1;
        break;
    case Qt::Key_Left:
        target.rx() = ctrl ? firstCol : target.x() - 1;
        break;
    case Qt::Key_Right:
        target.rx() = ctrl ? lastCol : target.x() + 1;
        break;
    case Qt::Key_Home:
        target = ctrl ? QPoint(firstCol, firstRow) : QPoint(firstCol, target.y());
        break;
    case Qt::Key_End:
        target = ctrl ? QPoint(lastCol, lastRow) : QPoint(lastCol, target.y());
        break;
    case Qt::Key_PageUp:
        target.ry() = firstRow;
        break;
    case Qt::Key_PageDown:
        target.ry() = lastRow;
        break;
    default:
        return false;
    }
    MoveCurrent(target, modifiers & Qt::ShiftModifier);
    return true;
}

// CurrentCellMoved is not called, as the current cell stays put. The whole grid is repainted
// because one step can add or drop many cells.
void TFixedGrid::MoveAnchor(QPoint cell)
{
    cell = ClampToData(cell);
    if (cell == anchor_)
        return;
    anchor_ = cell;
    update();
    TFixedGridAccessible::SelectionChanged(this);
}

void TFixedGrid::mousePressEvent(QMouseEvent *event)
{
    // Cleared first, so that a press on a header, on a line or with another button starts no drag.
    selecting_ = false;
    const QPoint cell = CellAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !IsDataCell(cell))
        return;
    MoveCurrent(cell, event->modifiers() & Qt::ShiftModifier);
    selecting_ = true;
}

void TFixedGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    // CellAt is not used here because it gives no cell for lines and outside points. A line counts
    // with the cell before it, and a pointer beyond the grid is clamped to the nearest data cell.
    const QPoint p = event->position().toPoint() - contentsRect().topLeft();
    // Only the far corner follows the pointer: the current cell stays where
    // the button went down, so a drag moves no editor.
    MoveAnchor(
        {p.x() / (geometry_.colWidth + kLineWidth), p.y() / (geometry_.rowHeight + kLineWidth)});
}

void TFixedGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        selecting_ = false;
}

void TFixedGrid::keyPressEvent(QKeyEvent *event)
{
    // An ignored key goes on to the parent widget.
    if (!Navigate(event->key(), event->modifiers()))
        event->ignore();
}

void TFixedGrid::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    // Among the cells, only the current one is painted differently with and without focus.
    UpdateCell(current_.x(), current_.y());
}

void TFixedGrid::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    UpdateCell(current_.x(), current_.y());
}
