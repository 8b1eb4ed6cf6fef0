/*
 * Holds times to a frame unless the build is sanitized.
 */
#include "FrameBudget.h"

#include "SanitizedBuild.h"

bool HoldToFrame()
{
    return !kSanitizedBuild;
}
