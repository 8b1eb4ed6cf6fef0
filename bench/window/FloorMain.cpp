#include "FloorPlatform.h"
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
    FloorPlatform::ProvideFaces();
    TFloorWindow window;
    FloorPlatform::Show(window);
    return QApplication::exec();
}
