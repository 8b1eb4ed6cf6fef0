#pragma once

#include <QFont>

// Which of the form's Windows faces the system has itself. The form draws
// with a face the system has; where it lacks one, with the stand-in installed
// with the program (on Linux, by its package's dependencies).
class TSystemFaces
{
public:
    // Whether the system has the face. Only Windows has them.
    static bool Has(const char *windowsFace);

    // Makes a stand-in face available to this program where the system lacks
    // it, from the files shipped beside the program; nothing where the
    // system installs the stand-ins itself.
    static void Provide(const char *standInFace);

    // How the form's faces are hinted: as the system hints its faces, or,
    // where the system has no say, as a Linux desktop hints these faces by
    // default.
    static QFont::HintingPreference Hinting();
};
