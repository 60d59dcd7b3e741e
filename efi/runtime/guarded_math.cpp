// Some of musl's mathematical functions keep values below the stack pointer, and the compiler calls them from
// anywhere. The linker routes those calls through here; cmake/firmware.cmake takes the names from this file.
#include <cstdint>

#include "efi/library_guard.h"

#define GUARD(function, Result, parameters, arguments) \
  extern "C" Result __real_##function parameters;      \
  extern "C" Result __wrap_##function parameters {     \
    const efi::LibraryGuard guard;                     \
    return __real_##function arguments;                \
  }

GUARD(ceil, double, (double x), (x))
GUARD(ceilf, float, (float x), (x))
GUARD(copysignl, long double, (long double x, long double y), (x, y))
GUARD(floor, double, (double x), (x))
GUARD(floorf, float, (float x), (x))
GUARD(nextafterf, float, (float x, float y), (x, y))
GUARD(powf, float, (float x, float y), (x, y))
GUARD(round, double, (double x), (x))
GUARD(roundf, float, (float x), (x))
GUARD(scalbnl, long double, (long double x, int exponent), (x, exponent))
GUARD(__math_divzerof, float, (uint32_t sign), (sign))
GUARD(__math_xflow, double, (uint32_t sign, double x), (sign, x))
GUARD(__math_xflowf, float, (uint32_t sign, float x), (sign, x))
