/*
 * Makes the icon afresh from an embedded XPM at each call.
 */
#include "AppIcon.h"

QIcon AppIcon()
{
    return QIcon(QStringLiteral(":/tulvo/tulvo.xpm"));
}
