#pragma once

#include <QString>

class QFontMetrics;

// Word wrap as the classic controls do it: a line ends only at a blank,
// never after a hyphen or a full stop as Unicode line breaking would allow,
// and a word wider than the box stays whole on its own line and is clipped.
class TBlankWrap
{
public:
    // The text with a line break in place of each blank where a line ends,
    // for a box the given number of pixels wide.
    static QString Break(const QString &text, const QFontMetrics &metrics, int width);
};
