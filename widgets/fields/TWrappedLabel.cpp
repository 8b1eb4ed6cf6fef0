#include "TWrappedLabel.h"

#include "TBlankWrap.h"

#include <QPainter>
#include <QStyle>

void TWrappedLabel::paintEvent(QPaintEvent *event)
{
    if (!wordWrap() || textFormat() != Qt::PlainText) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect box = contentsRect();
    // The lines are broken already, so the style draws them as they stand.
    const int flags
        = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()).toInt());
    style()->drawItemText(&painter, box, flags, palette(), isEnabled(),
        TBlankWrap::Break(text(), fontMetrics(), box.width()), foregroundRole());
}
