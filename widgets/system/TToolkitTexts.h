#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

// The toolkit's own texts (the edits' context menus, the tab row's scroll
// buttons, the error box's button) in Russian, from the translations that
// come with Qt: the program speaks Russian whatever the desktop's language.
// Installed before any control is made, since some take their texts when
// they are built.
class TToolkitTexts
{
public:
    // The translator installed on the application, which owns it; nullptr
    // when `directory` holds no Russian translation, and the texts stay
    // English.
    static QTranslator *InstallRussian(QCoreApplication &application, const QString &directory);
    // Where Qt keeps its translations on this system.
    static QString Directory();
};
