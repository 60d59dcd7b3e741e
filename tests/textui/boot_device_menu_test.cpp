// The two text-mode boot-device menus.
#include "platform/boot/boot_device_menu.h"

#include "base/byte_writer.h"
#include "base/format.h"
#include "efi/device_path.h"
#include "efi/variables.h"
#include "engine/hooks.h"
#include "include/boot_flow.h"
#include "include/boot_manager.h"
#include "include/boot_options.h"
#include "platform/boot/boot_now_list.h"
#include "tests/support/post_test.h"
#include "tests/support/stored_variables.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using sim::kEnter;

constexpr uint8_t kHighlighted = 0x0F;

class BootDeviceMenuTest : public PostTest {
 protected:
  // Options named "Device 00 ...", "Device 01 ..." and so on, and no others.
  void PutDevices(const std::vector<uint32_t>& attributes, std::u16string_view tail = {}) {
    StartPost();
    for (const auto& [name, vendor] : StoredVariableNames()) {
      // BootOrder has the letter O after "Boot", not the digit, so it is kept here and overwritten
      // below.
      if (name.starts_with(u"Boot0")) IgnoreError(efi::DeleteVariable({name, vendor}));
    }
    const efi::DevicePath path = efi::DevicePath().AppendFile(u"\\loader.efi");
    ByteWriter order;
    for (uint16_t number = 0; number < attributes.size(); ++number) {
      ByteWriter option;
      // A load option is the attributes, the length of the path, the name with its null, then the
      // path. Names count in decimal and variables in hexadecimal: number 11 gives "Device 11" in
      // Boot000B.
      option.U32(attributes[number]).U16(path.bytes().size()).Utf16z(Format(u"Device %02d%s", number, tail));
      Put(Format(u"Boot%04X", number), option.Append(path.bytes()).bytes());
      order.U16(number);
    }
    Put(u"BootOrder", order.bytes());
    ASSERT_EQ(LoadBootOptions(), EFI_SUCCESS);
    ASSERT_EQ(BuildBootNowList(), EFI_SUCCESS);
    gPostStatus = PostStatus::kBootListsBuilt;
  }

  static void Put(std::u16string_view name, ByteSpan value) {
    ASSERT_EQ(efi::WriteVariable({name, efi::kGlobalVariableGuid}, efi::kNvBsRt, value), EFI_SUCCESS);
  }

  void Open(void (*menu)()) {
    machine.Start(menu);
    machine.RunFor(efi::Milliseconds(200));
  }

  static void RunHook() { InvokeHook(HOOK_BOOT_DEVICE_MENU); }
};

TEST_F(BootDeviceMenuTest, TheListLeavesOutDisabledAndHiddenDevicesButKeepsTheirIndexes) {
  PutDevices({kLoadOptionActive, 0, kLoadOptionActive | kLoadOptionHidden, kLoadOptionActive});
  gHideHiddenOptions = true;
  Open(RunHook);
  EXPECT_TRUE(Find(u"Please select boot device:") && !Find(u"Device 01") && !Find(u"Device 02"))
      << sim::ScreenText();
  // Devices 00 and 03 are left, so one step down lands on the second row. The choice is still 3,
  // the place in the option list and not in the menu.
  machine.Press({kDown, kEnter});
  EXPECT_EQ(gBootMenuChoice, 3);
  EXPECT_FALSE(gEnterSetup);

  ASSERT_EQ(WriteBootFlowVariable(BootFlow::kBootMenu), EFI_SUCCESS);
  Open(RunHook);
  machine.Press(kEscape);
  EXPECT_FALSE(gBootMenuChoice);
  EXPECT_EQ(ReadBootFlowVariable().value(), BootFlow::kNormal);

  Open(RunHook);
  // Up from the first row reaches the setup entry; the plain menu in the next test stays on its
  // first row instead.
  machine.Press({kUp, kEnter});
  EXPECT_TRUE(gEnterSetup && !gBootMenuChoice);
}

TEST_F(BootDeviceMenuTest, ThePlainMenuScrollsAndShortensNames) {
  PutDevices(std::vector<uint32_t>(12, kLoadOptionActive), u" with a name that is far too long");
  Open(ShowTextBbsMenu);
  machine.Press(kUp);
  EXPECT_EQ(Find(u"BBS MENU"), (TextPlace{30, 8}));
  // The name's 42 characters are cut to 25 and three dots, 28 in all, and two blanks fill the row
  // up to the arrows at column 50.
  EXPECT_EQ(Find(u"Device 00 with a name tha...  "), (TextPlace{20, 10}));
  EXPECT_EQ(Find(u"▼"), (TextPlace{50, 17}));
  EXPECT_FALSE(Find(u"▲"));
  // Eight rows show, 10 to 17, so eight steps from device 00 scroll the list by one and leave
  // device 08 on the last row.
  for (int i = 0; i < 8; ++i) machine.Press(kDown);
  EXPECT_EQ(Find(u"Device 08"), (TextPlace{20, 17}));
  EXPECT_EQ(AttributeOf(u"Device 08"), kHighlighted);
  EXPECT_EQ(Find(u"▲"), (TextPlace{50, 10}));
  // Five more steps would lead to 13; the menu stops at 11, the last device.
  for (int i = 0; i < 5; ++i) machine.Press(kDown);
  EXPECT_FALSE(Find(u"▼"));
  machine.Press(kEnter);
  EXPECT_EQ(gBootMenuChoice, 11);
  // The name is shortened in the option list itself, not only on the screen.
  EXPECT_EQ(gBootOptionList[0].description.size(), 28u);

  Open(ShowTextBbsMenu);
  machine.Press(kEscape);
  EXPECT_FALSE(gBootMenuChoice);
}

}  // namespace
}  // namespace zentor
