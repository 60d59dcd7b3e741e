// What the C++ library's headers call. Where they would throw, the driver stops.
#include <cstdlib>
#include <memory>

namespace std {

void __throw_bad_alloc() { abort(); }
void __throw_bad_array_new_length() { abort(); }
void __throw_bad_function_call() { abort(); }
void __throw_length_error(const char*) { abort(); }
void __throw_logic_error(const char*) { abort(); }
void __throw_out_of_range(const char*) { abort(); }
void __throw_out_of_range_fmt(const char*, ...) { abort(); }

bool _Sp_make_shared_tag::_S_eq(const type_info&) noexcept { return false; }

}  // namespace std

extern "C" void __cxa_pure_virtual() { abort(); }

// Spares shared_ptr its atomic operations.
char __libc_single_threaded = 1;
