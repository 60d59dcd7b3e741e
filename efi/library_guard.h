// The prebuilt archives (FreeType, libpng, zlib, liblzma, libmd) keep data below the stack pointer, where a
// firmware interrupt would overwrite it, and read a stack canary through FS. This guard makes both safe.
#pragma once

namespace efi {

// Hold one around every call that can reach those archives. Guards nest. While one is held, call no firmware
// service except through malloc and free, and never wait.
class LibraryGuard {
 public:
  LibraryGuard();
  LibraryGuard(const LibraryGuard&) = delete;
  ~LibraryGuard();
};

// Lifts the guards in force for its scope: for code that a library calls back and that needs the firmware.
// The library's frames are safe meanwhile, because a function that calls another keeps nothing below its
// stack.
class LibraryGuardPause {
 public:
  LibraryGuardPause();
  LibraryGuardPause(const LibraryGuardPause&) = delete;
  ~LibraryGuardPause();

 private:
  int depth_;
};

// The two backends, in the driver's runtime and in the simulator, provide these.
void EnterLibraryMode();
void LeaveLibraryMode();

}  // namespace efi
