#include "TCellEditorLine.h"

#include "TTextBuffer.h"

#include <QFontMetricsF>
#include <QPainter>

#include <climits>

namespace {

// Where the text starts, as the grid draws a cell's text: two pixels in from
// the cell's left and top. The line itself starts one pixel lower than the
// cell, and the text may show in the two pixels left of it when scrolled.
constexpr int kMargin = 2;
constexpr int kTop = 2;
constexpr int kClipTop = 1;
// No cell shows more characters than this; it bounds what is shaped at once
// even for a text of characters without width.
constexpr qsizetype kMostShown = 512;

} // namespace

TCellEditorLine::TCellEditorLine(const TTextBuffer &buffer)
    : buffer_(buffer)
{
}

void TCellEditorLine::SetGeometry(const QFont &font, int width)
{
    font_ = font;
    width_ = width;
}

void TCellEditorLine::SetPreedit(
    const QString &text, int cursor, const QList<QTextLayout::FormatRange> &formats)
{
    preedit_ = text;
    preeditCursor_ = cursor;
    preeditFormats_ = formats;
}

QSize TCellEditorLine::SizeHint(const QFont &font)
{
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(u'x') * 8 + 2 * kMargin, metrics.height() + kTop + 1};
}

QString TCellEditorLine::Shown(qsizetype from, qsizetype to) const
{
    QString shown = buffer_.Text().mid(from, to - from);
    // As a line edit shows them: control characters but the tab, and line
    // and paragraph separators, as blanks rather than boxes.
    for (QChar &c : shown)
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    return shown;
}

qreal TCellEditorLine::Advance(qsizetype from, qsizetype to) const
{
    return from < to ? QFontMetricsF(font_).horizontalAdvance(Shown(from, to)) : 0.0;
}

int TCellEditorLine::PreeditWidth(bool toCaret) const
{
    if (preedit_.isEmpty())
        return 0;
    return qRound(
        QFontMetricsF(font_).horizontalAdvance(toCaret ? preedit_.left(preeditCursor_) : preedit_));
}

int TCellEditorLine::LineWidth() const
{
    return qMax(1, width_ - 2 * kMargin);
}

// The caret's distance from the line's start; past either end when it is
// out of view.
int TCellEditorLine::CaretX() const
{
    const qsizetype cursor = buffer_.Cursor();
    if (cursor < first_)
        return -1;
    if (cursor - first_ > kMostShown)
        return INT_MAX;
    return qRound(Advance(first_, cursor)) + PreeditWidth(true) - shift_;
}

QRect TCellEditorLine::CaretRect() const
{
    return {kMargin + qBound(0, CaretX(), LineWidth()), kTop, 1, QFontMetrics(font_).height()};
}

// Puts `position` `x` pixels from the line's start, or as near as the text's
// start allows, with the two pixels left of the line filled.
void TCellEditorLine::AlignRight(qsizetype position, int x)
{
    const QFontMetricsF metrics(font_);
    qsizetype start = position;
    qreal width = 0;
    while (start > 0 && position - start < kMostShown && width < x + kMargin) {
        const qsizetype previous = buffer_.PreviousCodePoint(start);
        width += metrics.horizontalAdvance(Shown(previous, start));
        start = previous;
    }
    first_ = start;
    shift_ = qMax(0, qRound(Advance(start, position)) - x);
}

// A caret past the right end comes to rest at it, one past the left at the
// left, and the text never ends short of the right while some of it is
// scrolled off the left. Text being composed counts as if typed.
void TCellEditorLine::Scroll()
{
    const int width = LineWidth();
    const QString &text = buffer_.Text();
    const qsizetype size = text.size();
    const qsizetype cursor = buffer_.Cursor();
    const int composing = PreeditWidth(false);
    if (size <= kMostShown && qRound(Advance(0, size)) + composing + 1 <= width) {
        first_ = 0;
        shift_ = 0;
        return;
    }
    // The text may have changed under the view; it never starts inside a
    // surrogate pair.
    first_ = qMin(first_, size);
    if (first_ > 0 && first_ < size && text.at(first_).isLowSurrogate()
        && text.at(first_ - 1).isHighSurrogate())
        --first_;
    const int caret = CaretX();
    if (caret >= width) {
        AlignRight(cursor, width - 1 - PreeditWidth(true));
    } else if (caret < 0) {
        first_ = cursor;
        shift_ = 0;
        AlignRight(first_, 0);
    } else if ((first_ > 0 || shift_ > 0) && size - first_ <= kMostShown
        && qRound(Advance(first_, size)) + composing - shift_ + 1 < width) {
        AlignRight(size, width - 2 - composing);
    }
}

qsizetype TCellEditorLine::VisibleEnd() const
{
    const QFontMetricsF metrics(font_);
    const qreal right = shift_ + width_;
    const qsizetype size = buffer_.Text().size();
    qsizetype end = first_;
    qreal x = 0;
    while (end < size && end - first_ < kMostShown && x <= right) {
        const qsizetype next = buffer_.NextCodePoint(end);
        x += metrics.horizontalAdvance(Shown(end, next));
        end = next;
    }
    // One more, for a glyph reaching back over its neighbour.
    return buffer_.NextCodePoint(end);
}

void TCellEditorLine::LayOut(QTextLayout &layout, qsizetype end, bool withPreedit) const
{
    layout.setText(Shown(first_, end));
    layout.setFont(font_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    const qsizetype cursor = buffer_.Cursor();
    if (withPreedit && IsComposing() && cursor >= first_ && cursor <= end) {
        const int at = static_cast<int>(cursor - first_);
        layout.setPreeditArea(at, preedit_);
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        for (QTextLayout::FormatRange &range : formats)
            range.start += at;
        layout.setFormats(formats);
    }
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

qsizetype TCellEditorLine::PositionAt(qreal x, bool onCharacter) const
{
    QTextLayout layout;
    LayOut(layout, VisibleEnd(), false);
    return first_
        + layout.lineAt(0).xToCursor(x - kMargin + shift_,
            onCharacter ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters);
}

QRect TCellEditorLine::CharacterRect(qsizetype position) const
{
    if (position < first_ || position >= VisibleEnd())
        return {};
    const int x = kMargin - shift_ + qRound(Advance(first_, position));
    const int width = qRound(Advance(position, buffer_.NextCodePoint(position)));
    return {x, kTop, width, QFontMetrics(font_).height()};
}

void TCellEditorLine::Draw(QPainter &painter, const QRect &rect, const QPalette &palette,
    bool selection, int caretWidth) const
{
    painter.fillRect(rect, palette.brush(QPalette::Base));
    const QRect clip = rect.adjusted(0, kClipTop, 0, 0);
    painter.setClipRect(clip);

    const qsizetype end = VisibleEnd();
    QTextLayout layout;
    LayOut(layout, end, true);

    const qsizetype low = buffer_.SelectionLow();
    const qsizetype high = buffer_.SelectionHigh();
    QList<QTextLayout::FormatRange> selections;
    if (selection && !IsComposing() && high > low && high > first_ && low < end) {
        QTextLayout::FormatRange range;
        const qsizetype from = qMax(low, first_);
        range.start = static_cast<int>(from - first_);
        range.length = static_cast<int>(qMin(high, end) - from);
        range.format.setBackground(palette.brush(QPalette::Highlight));
        range.format.setForeground(palette.brush(QPalette::HighlightedText));
        selections << range;
    }
    const QPointF origin(kMargin - shift_, kTop);
    painter.setPen(palette.color(QPalette::Text));
    layout.draw(&painter, origin, selections, clip);
    const qsizetype cursor = buffer_.Cursor();
    if (caretWidth > 0 && cursor >= first_ && cursor <= end)
        layout.drawCursor(&painter, origin,
            static_cast<int>(cursor - first_) + (IsComposing() ? preeditCursor_ : 0), caretWidth);
}
