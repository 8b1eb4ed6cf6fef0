#pragma once

// Which of the form's Windows faces the system has itself. The form draws
// with a face the system has; where it lacks one, with the stand-in installed
// with the program (on Linux, by its package's dependencies).
class TSystemFaces
{
public:
    // Whether the system has the face. Only Windows has them; the first
    // answer of no makes the stand-ins shipped beside the program available.
    static bool Has(const char *windowsFace);
};
