#include "TSystemFaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

bool TSystemFaces::Has(const char *windowsFace)
{
    return QFontDatabase::hasFamily(QString::fromLatin1(windowsFace));
}

// The files of a face are named by it without blanks, its styles after a
// hyphen: "DejaVu Sans" is DejaVuSans.ttf and DejaVuSans-Bold.ttf, not
// DejaVuSansCondensed.ttf. Each is loaded for this process alone, and only
// when the system lacks the face: loading costs start-up time.
void TSystemFaces::Provide(const char *standInFace)
{
    const QString face = QString::fromLatin1(standInFace);
    if (QFontDatabase::hasFamily(face))
        return;
    const QString stem = QString(face).remove(u' ');
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    const QStringList files = fonts.entryList(
        {stem + QStringLiteral(".ttf"), stem + QStringLiteral("-*.ttf")}, QDir::Files);
    for (const QString &file : files)
        QFontDatabase::addApplicationFont(fonts.filePath(file));
}

// The system's font settings decide.
QFont::HintingPreference TSystemFaces::Hinting()
{
    return QFont::PreferDefaultHinting;
}
