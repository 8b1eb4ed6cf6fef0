#include "Tulvo.h"
#include "widgets/TApplicationTitle.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program's name alone: the toolkit reads no options from the
    // command line.
    int toolkitArgc = argc > 0 ? 1 : 0;
    QApplication application(toolkitArgc, argv);
    QApplication::setApplicationName(
        TApplicationTitle::FromExecutablePath(QApplication::applicationFilePath()));

    Tfrm_tulvo frm_tulvo;

    frm_tulvo.show();
    return QApplication::exec();
}
