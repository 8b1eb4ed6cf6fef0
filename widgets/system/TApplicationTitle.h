#pragma once

#include <QString>

class TApplicationTitle
{
public:
    // The application's title, made from the executable's path: its file
    // name without the folder, cut before the first ".", every character
    // after the first in lower case.
    static QString FromExecutablePath(const QString &executablePath);
    // The path of the program's executable file, as far as the system
    // tells it.
    static QString ExecutablePath();
};
