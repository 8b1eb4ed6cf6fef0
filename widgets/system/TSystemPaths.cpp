#include "TApplicationTitle.h"
#include "TToolkitTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

// Where a desktop keeps what the program names: its own executable file and
// Qt's translations.

QString TApplicationTitle::ExecutablePath()
{
    return QCoreApplication::applicationFilePath();
}

QString TToolkitTexts::Directory()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
