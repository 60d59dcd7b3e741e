#include <gtest/gtest.h>

#include "base/byte_reader.h"
#include "board/boot_options.h"
#include "board/pointer_device.h"
#include "efi/handles.h"
#include "include/protocols/pointer_device.h"
#include "include/setup_variables.h"
#include "sim/drive.h"
#include "tests/support/machine.h"

namespace zentor {
namespace {

TEST(Board, MakesOneBootOptionForEachVolumeWithALoader) {
  Machine machine;
  sim::AddDrive();
  sim::AddDrive({.bus = sim::Bus::kSata, .model = "Swift SSD"})
      .PutFile(u"efi\\boot\\bootx64.efi", BytesOf(0));
  board::RefreshBootOptions();
  board::RefreshBootOptions();

  EXPECT_EQ(efi::ReadValue<uint16_t>(variables::kBootOrder), 1);
  const auto option = efi::ReadVariable({u"Boot0001", efi::kGlobalVariableGuid});
  ASSERT_TRUE(option);
  EXPECT_EQ(ByteReader(*option).Seek(6).Utf16z(), u"UEFI: Swift SSD");
}

TEST(Board, AClickBetweenTwoPollsIsNotLost) {
  Machine machine;
  board::InstallPointerDevice();
  auto* device = efi::Locate<PointerDeviceProtocol>();
  sim::MovePointer(5, 5);
  sim::MovePointer(1023, 300);
  sim::HoldButton(sim::Button::kLeft);
  sim::HoldButton(sim::Button::kNone);

  for (const auto expected :
       {PointerButtonCode::kNone, PointerButtonCode::kLeftDown, PointerButtonCode::kNone}) {
    uint32_t x = 0, y = 0, z = 0;
    PointerButtonCode code{};
    IgnoreError(device->Refresh(device));
    IgnoreError(device->GetPosition(device, &x, &y, &z));
    IgnoreError(device->GetButtonState(device, &code));
    EXPECT_EQ(std::tuple(x, y, code), std::tuple(1023u, 300u, expected));
  }
}

}  // namespace
}  // namespace zentor
