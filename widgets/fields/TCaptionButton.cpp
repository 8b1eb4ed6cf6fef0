/*
 * Paints a push button from its style's bevel and its own caption, and passes a click on as Fired
 * while the page takes input. Mouse, keyboard and accessibility presses meet in the clicked
 * signal, where the constructor's lambda asks TLockablePage before it emits. Painting breaks the
 * caption to the width at hand, so a change of the wrap flag takes effect with a repaint.
 */
#include "TCaptionButton.h"

#include "TBlankWrap.h"
#include "TCaptionButtonAccessible.h"
#include "TLockablePage.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

TCaptionButton::TCaptionButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(TCaptionButtonAccessible::Create);
        return true;
    }();
    Q_UNUSED(accessible);

    setCursor(Qt::PointingHandCursor);
    // A button in a dialog is auto-default otherwise, and Enter in another field could press it.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    // Every way of pressing ends in the click: the mouse's release, Space's
    // release, Enter, a mnemonic, the accessibility interface.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (TLockablePage::TakesInput(this))
            emit Fired();
    });
}

void TCaptionButton::SetWordWrap(bool wrap)
{
    wordWrap_ = wrap;
    update();
}

void TCaptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Drawing the whole button control instead would let the style add the caption itself,
    // unwrapped.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect textRect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The caption moves with the bevel as it sinks, by the shift the style asks for.
    if (isDown() || isChecked()) {
        const int dx = style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this);
        const int dy = style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
        textRect.translate(dx, dy);
    }
    // A wrapped caption comes broken into lines at its blanks already.
    const QString caption
        = wordWrap_ ? TBlankWrap::Break(text(), fontMetrics(), textRect.width()) : text();
    const int flags = Qt::AlignCenter | (wordWrap_ ? 0 : Qt::TextSingleLine);
    style()->drawItemText(
        &painter, textRect, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void TCaptionButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Repeats are left out, so holding Enter down does not click again and again here.
    if (enter && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
