#include "FrameBudget.h"

#include "SanitizedBuild.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// Wine's own ntdll exports its version; Windows' does not.
bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace

bool HoldToFrame()
{
    static const bool hold = !kSanitizedBuild && !UnderWine();
    return hold;
}
