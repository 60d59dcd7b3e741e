// The rows that the Boot tab's templates stand for.
#include "base/byte_writer.h"
#include "base/format.h"
#include "efi/device_path.h"
#include "include/boot_options.h"
#include "include/setup_variables.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::ScanCode;

// Stores boot options and their order as UEFI variables, enters setup over them, and checks both
// the Boot tab's rows and what a save writes back. WriteOption prepares an option and
// IsStoredActive reads its active bit after the save. The fixture's constructor stores the same
// three options for each test, so further variables or failing reads are arranged in the test body
// before EnterSetup.
Status WriteOption(uint16_t number, std::u16string_view name, uint32_t attributes) {
  const efi::DevicePath path = efi::DevicePath().AppendFile(Format(u"\\%s.efi", name));
  ByteWriter option;
  // This is the UEFI load option layout: attributes, length of the device path, null-terminated
  // name, then the path. The length comes before the name although the path follows it.
  option.U32(attributes).U16(path.bytes().size()).Utf16z(name).Append(path.bytes());
  // UEFI names options with four uppercase hex digits, so number 11 becomes Boot000B.
  return efi::WriteVariable({Format(u"Boot%04X", number), efi::kGlobalVariableGuid}, efi::kNvBsRt,
                            option.bytes());
}

bool IsStoredActive(uint16_t number) {
  const Bytes option = StoredVariable({Format(u"Boot%04X", number), efi::kGlobalVariableGuid}).value();
  // The attributes open the option, so loading from its start is enough to test the active bit.
  return LoadLittleEndian(option) & kLoadOptionActive;
}

class BootTabTest : public SetupTest {
 protected:
  BootTabTest() {
    // EXPECT and not ASSERT, because googletest's fatal checks return from the function and do not
    // compile in a constructor.
    EXPECT_EQ(WriteOption(1, u"Alpha", kLoadOptionActive), EFI_SUCCESS);
    EXPECT_EQ(WriteOption(2, u"Bravo", 0), EFI_SUCCESS);
    EXPECT_EQ(WriteOption(3, u"Charlie", kLoadOptionActive), EFI_SUCCESS);
    // Charlie is listed twice and Bravo not at all. The rows come out as Charlie, Alpha, Disabled:
    // the duplicate takes no second row, and the inactive Bravo leaves the third one disabled.
    EXPECT_EQ(efi::WriteValue(variables::kBootOrder, efi::kNvBsRt, std::array<uint16_t, 3>{3, 1, 3}),
              EFI_SUCCESS);
  }

  static bool OffersToBoot(std::u16string_view name) {
    const auto texts = VisibleTexts();
    return std::any_of(texts.begin(), texts.end(), [name](const ScreenText& text) {
      // The same name may also stand as a priority's value; the left edge tells the rows that
      // start a device from those values.
      return text.text == name && text.bounds.left < 100;
    });
  }
};

TEST_F(BootTabTest, PrioritiesTradePlacesAndADisabledOptionIsSavedInactive) {
  EnterSetup();
  OpenTab(u"Boot");
  EXPECT_EQ(ValueOf(u"Boot Option #1"), u"Charlie");
  EXPECT_EQ(ValueOf(u"Boot Option #3"), u"Disabled");
  EXPECT_TRUE(OffersToBoot(u"Charlie"));
  EXPECT_FALSE(OffersToBoot(u"Bravo"));

  // Alpha was second, so choosing it first moves Charlie to its place instead of listing Alpha
  // twice.
  Choose(u"Boot Option #1", u"Alpha");
  EXPECT_EQ(ValueOf(u"Boot Option #2"), u"Charlie");
  Choose(u"Boot Option #2", u"Disabled");
  // Stepping to the next tab and back shows the page anew, and the rows that start a device must
  // then follow the changed priorities.
  Press({ScanCode::kRight, ScanCode::kLeft});
  EXPECT_FALSE(OffersToBoot(u"Charlie"));
  SaveAndReset();
  EXPECT_TRUE(IsStoredActive(1));
  EXPECT_FALSE(IsStoredActive(3));
}

// An order that could not be read when setup was entered, and is read once its rows are shown, is read as a
// load reads it: its disabled option stays disabled, and a save keeps it inactive.
TEST_F(BootTabTest, AnOrderReadAfterEntryKeepsItsDisabledOption) {
  // Static, so that the lambda can use it without a capture. The milestone's counter turns
  // positive at setup entry, and from then on reads of the order fail.
  static const int* entered = nullptr;
  entered = &WatchMilestone("71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid);
  sim::FailVariableReads([](const efi::VariableName& read) {
    return read.name == variables::kBootOrder.name && *entered > 0 ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  EnterSetup();
  // Reads work again before the Boot tab is opened, so the order is first read successfully when
  // its rows are needed.
  sim::FailVariableReads(nullptr);
  OpenTab(u"Boot");
  EXPECT_EQ(ValueOf(u"Boot Option #3"), u"Disabled");
  SaveAndReset();
  EXPECT_FALSE(IsStoredActive(2));
}

// Writing one order, as another driver may through the setup service, leaves the others as the user left
// them: an option enabled and not yet saved stays enabled.
TEST_F(BootTabTest, WritingAnotherOrderKeepsAnOptionEnabledInThisOne) {
  const efi::DevicePath path = efi::DevicePath().AppendFile(u"\\driver.efi");
  ByteWriter driver;
  driver.U32(kLoadOptionActive).U16(path.bytes().size()).Utf16z(u"Driver").Append(path.bytes());
  ASSERT_EQ(efi::WriteVariable({u"Driver0001", efi::kGlobalVariableGuid}, efi::kNvBsRt, driver.bytes()),
            EFI_SUCCESS);
  ASSERT_EQ(efi::WriteValue(variables::kDriverOrder, efi::kNvBsRt, std::array<uint16_t, 1>{1}), EFI_SUCCESS);
  EnterSetup();
  OpenTab(u"Boot");
  Choose(u"Boot Option #3", u"Bravo");
  // Writes the driver order back unchanged: the write itself is what must not disturb the boot
  // order's unsaved edit.
  ASSERT_TRUE(machine.Call([] {
    EXPECT_EQ(WriteVariableByIndex(kDriverOrderVariable, GetCachedVariableCopy(kDriverOrderVariable)),
              EFI_SUCCESS);
  }));
  Press({ScanCode::kRight, ScanCode::kLeft});
  EXPECT_EQ(ValueOf(u"Boot Option #3"), u"Bravo");
  SaveAndReset();
  EXPECT_TRUE(IsStoredActive(2));
}

TEST_F(BootTabTest, ALongListIsFoundScrolledAsItWasLeft) {
  // Eight more options, numbers 4 to 11, make the list long enough to scroll.
  for (uint16_t number = 4; number < 12; ++number)
    ASSERT_EQ(WriteOption(number, u"Spare", kLoadOptionActive), EFI_SUCCESS);
  EnterSetup();
  OpenTab(u"Boot");
  Press({ScanCode::kEnd, ScanCode::kUp, ScanCode::kUp});
  // The heading's height on screen stands for the scroll position, which must be the same to the
  // pixel after the round trip.
  const int before = FindText(u"Boot Override")->bounds.top;
  Press({ScanCode::kRight, ScanCode::kLeft});
  ASSERT_TRUE(Shows(u"Boot Override"));
  EXPECT_EQ(FindText(u"Boot Override")->bounds.top, before);
}

TEST_F(BootTabTest, ADeviceThatDoesNotStartLeavesThePageAsItWas) {
  EnterSetup();
  // The last name in the path is activated, so this tries to start Alpha, for which the test
  // provides no drive.
  Open({u"Boot", u"Alpha"});
  machine.RunFor(efi::Seconds(1));
  EXPECT_THAT(FocusedTexts(), testing::Contains(u"Alpha"));

  Open({u"Exit", u"Launch EFI Shell from USB"});
  EXPECT_TRUE(Shows(u"To launch the EFI shell"));
}

TEST_F(BootTabTest, NothingIsBootedOnSettingsThatWaitForAReset) {
  EnterSetup();
  // Activating Multithreading leaves a changed setting unsaved, so picking Alpha must raise the
  // question instead of starting it.
  Open({u"Advanced", u"CPU Configuration", u"Multithreading"});
  Open({u"Boot", u"Alpha"});
  EXPECT_TRUE(Shows(u"Save configuration and reset?"));
}

TEST_F(BootTabTest, TheBootMenuKeyListsTheActiveDevicesAndSetup) {
  machine.PowerOn();
  // The key is struck during start-up, so the menu comes up without setup having been entered;
  // "Enter Setup" in it then leads there.
  machine.Press(ScanCode::kF8);
  ASSERT_TRUE(machine.RunUntil([] { return ShowsText(u"Please select boot device:"); }));
  Settle();
  SaveScreenPicture("boot menu key");
  EXPECT_TRUE(Shows(u"Alpha"));
  EXPECT_TRUE(DoesNotShow(u"Bravo"));
  Click(u"Enter Setup");
  WaitForSetup();
  EXPECT_TRUE(Shows(u"Search on FAQ"));
}

}  // namespace
}  // namespace zentor
