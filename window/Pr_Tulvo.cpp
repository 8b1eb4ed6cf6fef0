#include "TApplicationTitle.h"
#include "TClassicLook.h"
#include "TDesktopIdentity.h"
#include "TToolkitTexts.h"
#include "Tulvo.h"

#include <QApplication>

int main(int argc, char *argv[])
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
        TApplicationTitle::FromExecutablePath(QApplication::applicationFilePath()));
    TDesktopIdentity identity(application);
    TToolkitTexts::InstallRussian(application, TToolkitTexts::Directory());

    Tfrm_tulvo frm_tulvo;

    frm_tulvo.show();
    return QApplication::exec();
}
