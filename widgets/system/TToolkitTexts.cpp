/*
 * Loads Qt's Russian base translation and installs it on the application only if the load
 * succeeds.
 */
#include "TToolkitTexts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

QTranslator *TToolkitTexts::InstallRussian(QCoreApplication &application, const QString &directory)
{
    auto *translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
            QStringLiteral("_"), directory)) {
        // Otherwise the unused translator would live as long as its parent, the application.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
