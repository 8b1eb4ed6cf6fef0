#pragma once

#include <QFont>
#include <QList>
#include <QPalette>
#include <QTextLayout>

class QPainter;
class TTextBuffer;

// The one line of its text that the cell editor shows. A cell may hold a
// pasted megabyte, so the line never lays out or measures the whole text: it
// keeps the first character in view and how far that one is scrolled off,
// and shapes only the few characters that fit in the cell. What an input
// method is composing shows at the caret, in the formats it asks for.
class TCellEditorLine
{
public:
    explicit TCellEditorLine(const TTextBuffer &buffer);

    // The editor's font and width, which the line is measured in.
    void SetGeometry(const QFont &font, int width);
    void SetPreedit(
        const QString &text, int cursor, const QList<QTextLayout::FormatRange> &formats);
    void ClearPreedit() { SetPreedit({}, 0, {}); }
    const QString &Preedit() const { return preedit_; }
    bool IsComposing() const { return !preedit_.isEmpty(); }

    // Keeps the caret in view the way a line edit scrolls.
    void Scroll();
    // Where the input method is told the caret is.
    QRect CaretRect() const;
    // The caret's place nearest to `x`, or the character under it.
    qsizetype PositionAt(qreal x, bool onCharacter = false) const;
    // In the editor's coordinates; empty when out of view.
    QRect CharacterRect(qsizetype position) const;
    void Draw(QPainter &painter, const QRect &rect, const QPalette &palette, bool selection,
        int caretWidth) const;

    static QSize SizeHint(const QFont &font);

private:
    QString Shown(qsizetype from, qsizetype to) const;
    qreal Advance(qsizetype from, qsizetype to) const;
    int PreeditWidth(bool toCaret) const;
    int LineWidth() const;
    int CaretX() const;
    void AlignRight(qsizetype position, int x);
    qsizetype VisibleEnd() const;
    void LayOut(QTextLayout &layout, qsizetype end, bool withPreedit) const;

    const TTextBuffer &buffer_;
    QFont font_;
    int width_ = 0;
    // The first character drawn, and how many pixels of the text from it lie
    // left of the line's start.
    qsizetype first_ = 0;
    int shift_ = 0;
    QString preedit_;
    int preeditCursor_ = 0;
    QList<QTextLayout::FormatRange> preeditFormats_;
};
