#pragma once

#include <QIcon>

// The program's own icon, built into the executable, so that the window shows
// it whether or not the program has been installed.
QIcon AppIcon();
