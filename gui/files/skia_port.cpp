// What Skia expects of its platform: a debug log, and the file functions beneath its file stream.
// Those go to the GUI's file layer, so they only read; a FILE is a VfsFile.
#include <SkOSFile.h>

#include "efi/library_guard.h"
#include "gui/files/vfs.h"

namespace {

using zentor::SeekOrigin;
using zentor::VfsFile;

VfsFile& FileOf(FILE* file) { return *reinterpret_cast<VfsFile*>(file); }

}  // namespace

void SkDebugf(const char*, ...) {}

FILE* sk_fopen(const char* path, SkFILE_Flags flags) {
  const efi::LibraryGuardPause pause;
  return flags == kRead_SkFILE_Flag ? reinterpret_cast<FILE*>(zentor::VfsOpen(path).release()) : nullptr;
}

void sk_fclose(FILE* file) {
  const efi::LibraryGuardPause pause;
  delete &FileOf(file);
}

// Without a buffer, the bytes are skipped.
size_t sk_fread(void* buffer, size_t count, FILE* file) {
  const efi::LibraryGuardPause pause;
  const efi::Status status = buffer ? FileOf(file).Read({static_cast<std::byte*>(buffer), count})
                                    : FileOf(file).Seek(count, SeekOrigin::kCurrent);
  return Failed(status) ? 0 : count;
}

size_t sk_fgetsize(FILE* file) { return FileOf(file).GetSize(); }
size_t sk_ftell(FILE* file) { return FileOf(file).GetPosition(); }
int sk_feof(FILE* file) { return sk_ftell(file) == sk_fgetsize(file); }
bool sk_fseek(FILE* file, size_t position) {
  return Succeeded(FileOf(file).Seek(position, SeekOrigin::kStart));
}
bool sk_fmove(FILE* file, long distance) {
  return Succeeded(FileOf(file).Seek(distance, SeekOrigin::kCurrent));
}
bool sk_frewind(FILE* file) { return sk_fseek(file, 0); }

// Asked of a file and one that was just opened by its name, when a stream is duplicated.
bool sk_fidentical(FILE* first, FILE* second) { return first && second; }

size_t sk_fwrite(const void*, size_t, FILE*) { return 0; }
void sk_fflush(FILE*) {}
void sk_fsync(FILE*) {}
void* sk_fmmap(FILE*, size_t*) { return nullptr; }
void* sk_fdmmap(int, size_t*) { return nullptr; }
void sk_fmunmap(const void*, size_t) {}
