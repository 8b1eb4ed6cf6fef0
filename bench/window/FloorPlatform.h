#pragma once

class QWidget;

// What the floor needs of the platform, as the program does: its faces before
// the window is built, and the window shown as the program's is.
namespace FloorPlatform {
void ProvideFaces();
void Show(QWidget &window);
} // namespace FloorPlatform
