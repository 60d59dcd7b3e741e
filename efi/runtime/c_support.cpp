// What the prebuilt archives expect of a hosted C library and musl cannot give without a kernel.
// No system header is included: their declarations of these names differ in nothing that matters here.
#include <cstdarg>
#include <cstddef>

extern "C" {

[[noreturn]] void abort();
[[noreturn]] void longjmp(void* environment, int value);
void* memcpy(void* to, const void* from, size_t size);
void* memmove(void* to, const void* from, size_t size);
void* memset(void* to, int value, size_t size);
int vsnprintf(char* text, size_t size, const char* format, va_list arguments);

int* __errno_location() {
  static int error;
  return &error;
}

int* ___errno_location() { return __errno_location(); }  // musl's own name for it

// The checked forms of a few functions.
void __stack_chk_fail() { abort(); }
void __longjmp_chk(void* environment, int value) { longjmp(environment, value); }

void* __memcpy_chk(void* to, const void* from, size_t size, size_t room) {
  if (size > room) abort();
  return memcpy(to, from, size);
}

void* __memmove_chk(void* to, const void* from, size_t size, size_t room) {
  if (size > room) abort();
  return memmove(to, from, size);
}

void* __memset_chk(void* to, int value, size_t size, size_t room) {
  if (size > room) abort();
  return memset(to, value, size);
}

int __sprintf_chk(char* text, int, size_t room, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = vsnprintf(text, room, format, arguments);
  va_end(arguments);
  if (length >= 0 && static_cast<size_t>(length) >= room) abort();
  return length;
}

// There is one thread, so no lock is ever contended.
int sem_init() { return 0; }
int sem_destroy() { return 0; }
int sem_post() { return 0; }
int sem_wait() { return 0; }
int __lockfile() { return 0; }
void __unlockfile() {}

// There is no environment, and there are no files.
void* stderr = nullptr;
char* getenv() { return nullptr; }
int open() { return -1; }
int close() { return -1; }
int fcntl() { return -1; }
int fstat() { return -1; }
long read() { return -1; }
void* mmap() { return reinterpret_cast<void*>(-1); }
int munmap() { return -1; }
size_t fread() { return 0; }
void* fopen() { return nullptr; }
int fclose() { return -1; }
int ferror() { return 1; }
int remove() { return -1; }
int fflush() { return -1; }
int fputc() { return -1; }
int fprintf() { return -1; }
int __fprintf_chk() { return -1; }

}  // extern "C"
