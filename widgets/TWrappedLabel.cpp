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
    style()->drawItemText(&painter, box, QStyle::visualAlignment(layoutDirection(), alignment()),
        palette(), isEnabled(), TBlankWrap::Break(text(), fontMetrics(), box.width()),
        foregroundRole());
}
