#include <algorithm>

#include "efi/handles.h"
#include "engine/hooks.h"
#include "engine/post_state.h"
#include "include/board_items.h"
#include "include/protocols/sata_bus.h"
#include "sim/screen.h"
#include "tests/platform/boot/boot_test.h"

namespace zentor {
namespace {

TEST_F(BootTest, OnlyAnUnlockedDriveWithAPasswordIsToldToLockAtTheReset) {
  static std::vector<const SataDevice*> told;
  constexpr uint16_t kSecurityWords[] = {0x3, 0x7, 0x1, 0x3};
  alignas(8) SataDevice drives[std::size(kSecurityWords)] = {};
  SataBusProtocol bus = {.ExecuteNonDataCommand = [](SataDevice* drive, const AtaCommandBlock* block) EFIAPI {
    Bytes expected(49);
    expected[12] = std::byte{0x90};
    expected[14] = std::byte{6};
    expected[23] = std::byte{0xEF};
    EXPECT_EQ(ToBytes(BytesOf(*block)), expected);
    told.push_back(drive);
    return EFI_SUCCESS;
  }};
  for (size_t i = 0; i < std::size(drives); ++i) {
    drives[i].identify[78] = i == 3 ? 0 : 1 << 6;
    drives[i].identify[128] = kSecurityWords[i];
    drives[i].link.next = bus.firstDevice;
    bus.firstDevice = reinterpret_cast<SataDeviceLink*>(reinterpret_cast<std::byte*>(&drives[i]) +
                                                        offsetof(SataDevice, link));
  }
  ASSERT_EQ(efi::Install(bus), EFI_SUCCESS);

  DisableSataSettingsPreservation();
  EXPECT_THAT(told, ElementsAre(&drives[0]));
}

class HotKeyHintTest : public BootTest, public testing::WithParamInterface<sim::ScreenSize> {
 protected:
  bool HintShowsWith(uint8_t item) {
    Bytes items(kBoardItemControlSize);
    items[static_cast<size_t>(BoardItem::kShowHotKeyHint)] = std::byte{item};
    IgnoreError(efi::DeleteVariable(kBoardItemControl));
    PutVariable(kBoardItemControl, items);
    sim::Screen& screen = sim::GetScreen();
    screen.Fill({0, 0, screen.width, screen.height}, {});
    gQuietBoot = true;
    InvokeHook(HOOK_QUIET_BOOT_SCREEN);
    return std::any_of(screen.pixels.end() - screen.pixels.size() / 8, screen.pixels.end(),
                       [](efi::BltPixel pixel) { return pixel.green != 0; });
  }
};

TEST_P(HotKeyHintTest, StaysOnlyWhenTheBoardAsksForIt) {
  sim::SetScreenModes({GetParam()});
  machine.LoadDriver();
  EXPECT_TRUE(HintShowsWith(1));
  EXPECT_FALSE(HintShowsWith(0));
}

INSTANTIATE_TEST_SUITE_P(AsTextAndAsImage, HotKeyHintTest,
                         testing::Values(sim::ScreenSize{1920, 1080}, sim::ScreenSize{3840, 2160}));

}  // namespace
}  // namespace zentor
