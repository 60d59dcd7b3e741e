// The plain boot-device menu on text screens too short for its window: junctions and marks only on rows
// that the screen has, and the keys still work.
#include "base/byte_writer.h"
#include "base/format.h"
#include "efi/device_path.h"
#include "efi/variables.h"
#include "include/boot_manager.h"
#include "include/boot_options.h"
#include "platform/boot/boot_device_menu.h"
#include "platform/boot/boot_now_list.h"
#include "sim/text_screen.h"
#include "tests/support/post_test.h"
#include "textui/screen_buffer.h"

namespace zentor {
namespace {

using efi::ScanCode;

constexpr int kDevices = 12;

class ShortScreenMenuTest : public PostTest, public testing::WithParamInterface<int> {
 protected:
  ShortScreenMenuTest() {
    StartPost();
    const efi::DevicePath path = efi::DevicePath().AppendFile(u"\\loader.efi");
    ByteWriter order;
    for (uint16_t number = 0; number < kDevices; ++number) {
      ByteWriter option;
      option.U32(kLoadOptionActive).U16(path.bytes().size()).Utf16z(Format(u"Device %02d", number));
      Put(Format(u"Boot%04X", number), option.Append(path.bytes()).bytes());
      order.U16(number);
    }
    Put(u"BootOrder", order.bytes());
    EXPECT_EQ(LoadBootOptions(), EFI_SUCCESS);
    EXPECT_EQ(BuildBootNowList(), EFI_SUCCESS);
    sim::SetTextModes({{80, static_cast<size_t>(GetParam())}}, 0);
    gMaxCols = 80;
    gMaxRows = GetParam();
  }

  static void Put(std::u16string_view name, ByteSpan value) {
    ASSERT_EQ(efi::WriteVariable({name, efi::kGlobalVariableGuid}, efi::kNvBsRt, value), EFI_SUCCESS);
  }

  // What the screen buffer holds there, whether the screen shows that row or not.
  static char16_t CellAt(int column, int row) {
    const size_t cell = static_cast<size_t>(row) * gMaxCols + column;
    return cell < ScreenBuffer::kCells ? gActiveScreen.character[cell] : u'\0';
  }
};

TEST_P(ShortScreenMenuTest, MarksOnlyOnRowsThatTheScreenHas) {
  const int rows = GetParam();
  machine.Start(ShowTextBbsMenu);
  machine.RunFor(efi::Milliseconds(200));
  EXPECT_EQ(CellAt(17, 9) == u'├' && CellAt(51, 9) == u'┤', rows > 9);
  EXPECT_EQ(CellAt(50, 17) == u'▼', rows > 17);

  for (int i = 0; i < 8; ++i) machine.Press(ScanCode::kDown);
  EXPECT_EQ(CellAt(50, 10) == u'▲', rows > 10);
  machine.Press(sim::kEnter);
  EXPECT_EQ(gBootMenuChoice, 8);
}

INSTANTIATE_TEST_SUITE_P(, ShortScreenMenuTest, testing::Values(9, 10, 11, 17, 18, 25));

}  // namespace
}  // namespace zentor
