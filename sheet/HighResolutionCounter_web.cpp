#include "PayrollSheet.h"

#include <emscripten/emscripten.h>

// The page's monotonic clock (performance.now()), in milliseconds since the
// page was opened, with the fraction the browser allows: often a tenth of a
// millisecond, coarser where it guards against timing attacks. Counted in
// microseconds, so that the fraction reaches the low bits, which seed the
// fill.
std::uint64_t ReadHighResolutionCounter()
{
    return static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
}
