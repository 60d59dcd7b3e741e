#include "tests/vm/images/probe/probe.h"

#include <gtest/gtest.h>

#include "board/board.h"
#include "board/pointer_device.h"
#include "sim/images.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tests/support/reference_images.h"

namespace zentor {
namespace {

// The scenario of the same name expects this picture of the virtual PC.
TEST(Probe, DrawsTheSamePictureAsInTheVirtualPc) {
  Machine machine;
  board::InstallPointerDevice();
  sim::MakeImage("probe", probe::Run);
  ASSERT_EQ(board::AddVolume(ReadHostFile(BuildPath("tests/probe.fv"))), EFI_SUCCESS);
  const auto ended = machine.Start([] { IgnoreError(board::DispatchDrivers()); });

  machine.Press(u'k');
  machine.MoveTo(700, 500);
  EXPECT_TRUE(machine.Logged("probe: unpacked what xz packed"));
  EXPECT_TRUE(MatchesReference("probe"));

  machine.Press(efi::ScanCode::kEscape);
  EXPECT_TRUE(*ended);
}

}  // namespace
}  // namespace zentor
