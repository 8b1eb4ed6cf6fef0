#include "FloorPlatform.h"
#include "TSystemFaces.h"

#include <QWidget>

// A page has no faces but those built in, and the window fills the canvas,
// as the program's form does.
void FloorPlatform::ProvideFaces()
{
    TSystemFaces::Provide("DejaVu Sans");
}

void FloorPlatform::Show(QWidget &window)
{
    window.showFullScreen();
}
