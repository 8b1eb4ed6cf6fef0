#include "FloorWindow.h"

#include <QApplication>
#include <QStyleFactory>

int main()
{
    // Like the program, Qt is given the name alone and reads no options.
    char name[] = "tulvo_floor";
    char *argv[] = {name, nullptr};
    int argc = 1;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication app(argc, argv);
    TFloorWindow window;
    window.show();
    return QApplication::exec();
}
