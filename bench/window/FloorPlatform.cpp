#include "FloorPlatform.h"

#include <QWidget>

// A desktop has the faces, and shows the window in a frame of its own.
void FloorPlatform::ProvideFaces()
{
}

void FloorPlatform::Show(QWidget &window)
{
    window.show();
}
