#include "efi/library_guard.h"

#include <gtest/gtest.h>

#include "tests/support/machine.h"

namespace zentor {
namespace {

// What a library calls back, such as malloc, may use the firmware; when it returns, the guards hold again.
TEST(LibraryGuardDeathTest, APauseLiftsNestedGuardsForItsScopeOnly) {
  Machine machine;
  const efi::LibraryGuard outer;
  {
    const efi::LibraryGuard inner;
    const efi::LibraryGuardPause pause;
    EXPECT_EQ(gBS->Stall(1), EFI_SUCCESS);
    { const efi::LibraryGuard again; }
    EXPECT_EQ(gBS->Stall(1), EFI_SUCCESS);
  }
  EXPECT_DEATH(IgnoreError(gBS->Stall(1)), "LibraryGuard");
}

}  // namespace
}  // namespace zentor
