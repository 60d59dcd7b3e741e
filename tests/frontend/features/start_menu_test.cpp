// No page leads to the start menu but by its exit command, so the tests call that.
#include "base/byte_writer.h"
#include "efi/device_path.h"
#include "frontend/boot_device_class.h"
#include "frontend/dialogs/exit_commands.h"
#include "include/boot_manager.h"
#include "include/setup_variables.h"
#include "sim/drive.h"
#include "sim/images.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using testing::ElementsAre;

constexpr efi::VariableName kLayoutOrder{u"FPLayoutOrder", "4DB88A62-6721-47A0-9082-280B00323594"_guid};
constexpr int kTileY = 360;
// Centre of a tile, counted from zero at the left: place 3 is at 110 + 600 = 710.
constexpr int TileX(int place) { return 110 + 200 * place; }

// The words as they lie in memory, which is how the order variables store their 16-bit numbers.
Bytes Words(std::initializer_list<uint16_t> words) { return ToBytes(std::as_bytes(std::span(words))); }

class StartMenuTest : public SetupTest {
 protected:
  void ClickTile(int place) {
    machine.Click(TileX(place), kTileY);
    Settle();
  }

  // Writes Boot0000 to Boot0002 and a boot order that names them in turn. Each option is laid out
  // as the UEFI specification has it: attributes, with 1 for active, the length of the device
  // path, the name with its terminator, and the path. The number is a single digit, so this form
  // serves up to ten options.
  void AddBootOptions() {
    const std::pair<const char16_t*, efi::NodeKind> options[] = {{u"First Disk", efi::NodeKind::kHardDrive},
                                                                 {u"Disc", efi::NodeKind::kCdRom},
                                                                 {u"Second Disk", efi::NodeKind::kHardDrive}};
    for (char16_t digit = u'0'; const auto& [name, kind] : options) {
      const efi::DevicePath path = efi::DevicePath().Append(kind, Bytes(38));
      const Bytes option =
          ByteWriter().U32(1).U16(path.bytes().size()).Utf16z(name).Append(path.bytes()).Take();
      ASSERT_EQ(efi::WriteVariable({std::u16string(u"Boot000") + digit++, efi::kGlobalVariableGuid},
                                   efi::kNvBsRt, option),
                EFI_SUCCESS);
    }
    ASSERT_EQ(efi::WriteVariable(variables::kBootOrder, efi::kNvBsRt, Words({0, 1, 2})), EFI_SUCCESS);
  }
};

// The icon beside a boot option, in the boot-order menu and on the easy page.
TEST(BootDeviceClassTest, FollowsTheBbsTypeOrAnOpticalFirstNode) {
  struct Case {
    efi::NodeKind firstNode;
    uint16_t bbsType;
    BootDeviceClass expected;
  };
  // For a BBS node the type decides, and 0x80 counts as a disk. The last two rows have type 0, so
  // only the kind of the node can tell a disc from a disk.
  const Case cases[] = {
      {efi::NodeKind::kBbs, 1, BootDeviceClass::kFloppy},
      {efi::NodeKind::kBbs, 2, BootDeviceClass::kDisk},
      {efi::NodeKind::kBbs, 3, BootDeviceClass::kCdRom},
      {efi::NodeKind::kBbs, 5, BootDeviceClass::kUsb},
      {efi::NodeKind::kBbs, 0x80, BootDeviceClass::kDisk},
      {efi::NodeKind::kCdRom, 0, BootDeviceClass::kCdRom},
      {efi::NodeKind::kHardDrive, 0, BootDeviceClass::kDisk},
  };
  for (const auto& [firstNode, bbsType, expected] : cases) {
    BootOptionRecord option;
    // The type is the first word of the node's data. With the second word and 34 zero bytes the
    // data has 38 bytes, as in AddBootOptions.
    option.path =
        efi::DevicePath().Append(firstNode, ByteWriter().U16(bbsType).U16(0).Append(Bytes(34)).Take());
    EXPECT_EQ(BootOptionDeviceClass(option), expected) << static_cast<int>(firstNode) << " " << bbsType;
  }
}

// From 9, 2, 9, 500 only the first 9 is taken. The tiles that the variable does not name follow in
// ascending order, which gives 9, 5, 6, 7, 8. Dragging place 1 to place 3 moves 5 behind 7, so 9,
// 6, 7, 5, 8 is stored.
TEST_F(StartMenuTest, TilesAreReadInTheStoredOrderEachOnceAndSavedAsDragged) {
  ASSERT_EQ(efi::WriteVariable(kLayoutOrder, efi::kNvBsRt, Words({9, 2, 9, 500})), EFI_SUCCESS);
  EnterStartMenu();
  machine.Drag(TileX(1), kTileY, TileX(3), kTileY + 20);
  SaveScreenPicture("features/start_menu");
  // Tile 5 was dropped here, and it must still open setup from its new place.
  ClickTile(3);
  ASSERT_TRUE(Shows(u"Boot Priority"));
  SaveAndReset();
  EXPECT_EQ(StoredVariable(kLayoutOrder), Words({9, 6, 7, 5, 8}));
}

TEST_F(StartMenuTest, ADraggedBootOrderIsWrittenAndSurvivesTheNextSave) {
  AddBootOptions();
  EnterStartMenu();
  ClickTile(3);
  const ScreenText first = FindText(u"First Disk").value();
  // Far enough down to pass both other options, so 0, 1, 2 becomes 1, 2, 0.
  machine.Drag(first.CenterX(), first.CenterY(), first.CenterX(), first.CenterY() + 120);
  SaveScreenPicture("features/boot_order_menu");
  Press(kEscape);
  // Cancel on the question after Escape keeps the menu open with the dragged order still
  // unwritten. The second Escape is answered with Enter, and only then does the variable change.
  Click(u"Cancel");
  EXPECT_THAT(ReadBootOrder(), ElementsAre(0, 1, 2));
  Press({kEscape, sim::kEnter});
  EXPECT_THAT(ReadBootOrder(), ElementsAre(1, 2, 0));

  // Setup must take up the new order when it is entered from the menu, or its own save would write
  // the old one back.
  ClickTile(0);
  SaveAndReset();
  EXPECT_THAT(ReadBootOrder(), ElementsAre(1, 2, 0));
}

// Each started image adds its name to the list and returns at once, so control comes back to the
// start menu and the next tile can be tried in the same visit.
TEST_F(StartMenuTest, TheOtherTilesBootADeviceStartTheShellAndLeave) {
  AddBootOptions();
  std::vector<std::string> started;
  sim::Drive& drive = sim::AddDrive({.model = "Rescue"});
  for (const auto& [path, name] :
       {std::pair(u"EFI\\BOOT\\BOOTX64.EFI", "loader"), std::pair(u"shell.efi", "shell")}) {
    // The list is captured by reference and has to outlive the images. The name is copied into the
    // lambda, because the binding ends with its turn of the loop.
    drive.PutFile(path, sim::MakeImage(name, [&started, name = name](efi::Handle) {
                    started.push_back(name);
                    return EFI_SUCCESS;
                  }));
  }
  EnterStartMenu();
  ClickTile(4);
  SaveScreenPicture("features/bbs_menu");
  Press(kEscape);
  Click(u"Cancel");
  Click(u"Rescue");
  ASSERT_TRUE(Shows(u"Start"));
  ClickTile(2);
  EXPECT_THAT(started, ElementsAre("loader", "shell"));
  ASSERT_TRUE(Shows(u"Start"));
  ClickTile(1);
  EXPECT_TRUE(DoesNotShow(u"Start"));
}

}  // namespace
}  // namespace zentor
