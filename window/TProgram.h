#pragma once

#include "TApplicationTitle.h"
#include "TClassicLook.h"
#include "TDesktopIdentity.h"
#include "TToolkitTexts.h"

#include <QApplication>

// The program's life around its form: the application as the form needs it,
// the form shown, the loop run. A template over the form, so that a test
// page can run a form of its own the same way.
template <class TForm> int RunProgram(int argc, char *argv[])
{
    // The menu stays in the window on desktops with a global menu bar, and
    // the menu bar asks the session bus for none.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    TClassicLook::ChooseStyleEarly();
    // The program's name alone: the toolkit reads no options from the
    // command line.
    int toolkitArgc = argc > 0 ? 1 : 0;
    QApplication application(toolkitArgc, argv);
    QApplication::setApplicationName(
        TApplicationTitle::FromExecutablePath(TApplicationTitle::ExecutablePath()));
    TDesktopIdentity identity(application);
    TToolkitTexts::InstallRussian(application, TToolkitTexts::Directory());

    TForm form;

    form.show();
    return QApplication::exec();
}
