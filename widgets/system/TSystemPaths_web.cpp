#include "TApplicationTitle.h"
#include "TToolkitTexts.h"

#include <QCoreApplication>

// A page's file system holds neither the program's own file nor a folder of
// Qt's.

// The program is started by the name of its file on the server, which the
// page gives it as its first argument.
QString TApplicationTitle::ExecutablePath()
{
    return QCoreApplication::arguments().value(0);
}

// The translation is built into the program (see this folder's
// CMakeLists.txt).
QString TToolkitTexts::Directory()
{
    return QStringLiteral(":/tulvo/translations");
}
