#include "TSystemFaces.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QStringList>

// A page sees none of the system's faces, so the form always draws with the
// stand-ins.
bool TSystemFaces::Has(const char *)
{
    return false;
}

// The stand-ins are built into the program (see this folder's CMakeLists.txt),
// and they are the page's only faces: all of them are registered at the
// first ask, which comes as the form is built.
void TSystemFaces::Provide(const char *)
{
    if (!QFontDatabase::families().isEmpty())
        return;
    const QDir faces(QStringLiteral(":/tulvo/fonts"));
    for (const QString &file : faces.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(faces.filePath(file));
}

// A page's toolkit hints no glyph unless asked. A Linux desktop hints these
// faces slightly at one pixel per point and not at all when it scales, and
// so the page does, which draws the form's texts as sharply, and as the
// desktop does.
QFont::HintingPreference TSystemFaces::Hinting()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen && screen->devicePixelRatio() > 1.0)
        return QFont::PreferNoHinting;
    return QFont::PreferVerticalHinting;
}
