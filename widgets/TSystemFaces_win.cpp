#include "TSystemFaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace {

// The stand-ins in the fonts folder beside the program, for this process
// alone: nothing is installed into the system.
bool AddShippedFaces()
{
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    const QStringList files = fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files);
    for (const QString &file : files)
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    return !files.isEmpty();
}

} // namespace

bool TSystemFaces::Has(const char *windowsFace)
{
    if (QFontDatabase::hasFamily(QString::fromLatin1(windowsFace)))
        return true;
    static const bool shipped = AddShippedFaces();
    static_cast<void>(shipped);
    return false;
}
