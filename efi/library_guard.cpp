#include "efi/library_guard.h"

#include <utility>

namespace efi {
namespace {

// Only ever changed inside library mode, where no event function can intervene.
int gDepth = 0;

}  // namespace

LibraryGuard::LibraryGuard() {
  if (gDepth == 0) EnterLibraryMode();
  ++gDepth;
}

LibraryGuard::~LibraryGuard() {
  if (--gDepth == 0) LeaveLibraryMode();
}

LibraryGuardPause::LibraryGuardPause() : depth_(std::exchange(gDepth, 0)) {
  if (depth_ > 0) LeaveLibraryMode();
}

LibraryGuardPause::~LibraryGuardPause() {
  if (depth_ == 0) return;
  EnterLibraryMode();
  gDepth = depth_;
}

}  // namespace efi
