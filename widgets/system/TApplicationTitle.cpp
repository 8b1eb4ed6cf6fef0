/*
 * Derives a title from a path by string work alone, with no disk access.
 */
#include "TApplicationTitle.h"

#include <QFileInfo>

QString TApplicationTitle::FromExecutablePath(const QString &executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    // "/opt/TULVO.Main.exe" becomes "TULVO", then "Tulvo"; ".tulvo" leaves an empty title.
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    // Keep a leading surrogate pair whole.
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}
