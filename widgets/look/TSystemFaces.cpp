#include "TSystemFaces.h"

// Even where one of the faces is installed on Linux, the form keeps its
// stand-ins, whose sizes it was measured with, rather than a face the
// desktop's rasteriser draws at other widths.
bool TSystemFaces::Has(const char *)
{
    return false;
}

// The package depends on the stand-ins' own packages.
void TSystemFaces::Provide(const char *)
{
}

// The desktop's font settings decide.
QFont::HintingPreference TSystemFaces::Hinting()
{
    return QFont::PreferDefaultHinting;
}
