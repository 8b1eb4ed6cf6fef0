/*
 * Wraps text greedily: within each paragraph, words join the current line while its measured width
 * fits, and existing line breaks stay.
 */
#include "TBlankWrap.h"

#include <QFontMetrics>
#include <QStringList>

QString TBlankWrap::Break(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        // An empty paragraph still splits into one empty word, so front() is valid and blank lines
        // survive.
        const QStringList words = paragraph.split(u' ');
        QString line = words.front();
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString longer = line + u' ' + words[i];
            if (metrics.horizontalAdvance(longer) <= width) {
                line = longer;
                continue;
            }
            lines << line;
            line = words[i];
        }
        lines << line;
    }
    return lines.join(u'\n');
}
