// The linker routes these entries of the prebuilt archives through here, so that a call without an
// efi::LibraryGuard, which in the driver would fail once in a million times, fails every test.
#include <cstdint>

#include "sim/firmware.h"

// None of them takes more than four integer arguments.
#define CHECK_GUARD(function)                                                             \
  extern "C" intptr_t __real_##function(intptr_t, intptr_t, intptr_t, intptr_t);          \
  extern "C" intptr_t __wrap_##function(intptr_t a, intptr_t b, intptr_t c, intptr_t d) { \
    sim::RequireLibraryMode(#function);                                                   \
    return __real_##function(a, b, c, d);                                                 \
  }

CHECK_GUARD(FT_Load_Glyph)
CHECK_GUARD(FT_Open_Face)
CHECK_GUARD(inflate)
CHECK_GUARD(lzma_code)

// A request that is too large must fail as it does in firmware.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=512:handle_abort=1";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
