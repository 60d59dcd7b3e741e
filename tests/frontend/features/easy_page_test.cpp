/*
 * Drives the start page of a simulated machine with keys, clicks and drags, and checks it from
 * three sides: the texts on the screen, the nodes of gEasyPageTree, and the variables. A test
 * prepares the machine first (disks, boot options, board services), then calls EnterStartPage and
 * works on the page. An order or a profile chosen there is pending until SaveAndReset, so the
 * tests read the variables after it. The loaders of the disks report into the fixture's booted
 * list, which shows what the boot menu started.
 */
#include "frontend/pages/easy_page.h"

#include "base/format.h"
#include "base/text.h"
#include "board/board.h"
#include "board/forms/stores.h"
#include "data/layouts/easy_page.h"
#include "efi/handles.h"
#include "engine/value_cache.h"
#include "include/board_items.h"
#include "include/boot_manager.h"
#include "include/languages.h"
#include "include/protocols/dram_profile.h"
#include "platform/board/board_services.h"
#include "sim/drive.h"
#include "sim/hardware.h"
#include "sim/images.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using board::SetupSettings;
using efi::ScanCode;
using testing::ElementsAre;
namespace ids = layouts::easy_page;

// The trailing space is part of the text, and the matchers that compare whole strings need it.
std::u16string OptionOf(int disk) { return Format(u"UEFI: Disk %d (64MB) ", disk); }

class EasyPageTest : public SetupTest {
 protected:
  // Each becomes a boot option, numbered from 1, whose loader comes back at once.
  void AddBootDisks(int count) {
    // Counting starts at 1, so that a disk, its model name and its boot option share one number.
    for (int disk = 1; disk <= count; ++disk) {
      const std::string name = Format("Disk %d", disk);
      // The disk number is captured by value because the loader runs long after the loop has
      // ended. Returning EFI_ABORTED hands control back to the page that started it.
      const Bytes loader = sim::MakeImage(name, [this, disk](efi::Handle) {
        booted.push_back(disk);
        return EFI_ABORTED;
      });
      // Disks 1 and 2 sit on SATA and later ones on USB, so three disks are enough to have both
      // buses in the list.
      sim::AddDrive({.bus = disk <= 2 ? sim::Bus::kSata : sim::Bus::kUsb, .model = name})
          .PutFile(u"EFI\\BOOT\\BOOTX64.EFI", loader);
    }
  }

  // The option must be stored already, as value() is called on it; tests install the board before
  // they come here.
  static void ChangeBootAttributes(uint16_t number, uint8_t attributes) {
    // Option numbers are hexadecimal in the name: 2 gives Boot0002, and 13 would give Boot000D.
    const std::u16string name = Format(u"Boot%04X", number);
    Bytes option = StoredVariable({name, efi::kGlobalVariableGuid}).value();
    // A boot option starts with its 32-bit attributes in little-endian order, so byte 0 holds the
    // active bit (0x1) and the hidden bit (0x8). The rest of the option is written back unchanged.
    option[0] = std::byte{attributes};
    ASSERT_EQ(efi::WriteVariable({name, efi::kGlobalVariableGuid}, efi::kNvBsRt, option), EFI_SUCCESS);
  }

  // Reads just the part of the screen under one node, so a text that also stands elsewhere on the
  // page does not disturb the comparison.
  static std::vector<std::u16string> TextsOf(NodeId id) { return VisibleTextsIn(gEasyPageTree[id].view); }
  static SetupSettings Stored() { return StoredValue<SetupSettings>(SetupSettings::kVariable).value(); }

  // Finds the control by its node rather than by its text, which suits buttons whose text changes
  // with the language or the choice.
  void ClickOn(NodeId id) {
    const GuiRect box = gEasyPageTree[id].view->GetBounds();
    machine.Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    machine.RunFor(efi::Milliseconds(500));
  }

  void DragAbove(std::u16string_view row, std::u16string_view other) {
    const ScreenText from = FindText(row).value();
    // The row is let go 10 pixels above the top of the other row's text, which places it before
    // that row. The pointer stays in the same column on the way.
    machine.Drag(from.CenterX(), from.CenterY(), from.CenterX(), FindText(other)->bounds.top - 10);
    Settle();
  }

  std::vector<int> booted;
};

TEST_F(EasyPageTest, ShowsTheMachineWithNothingCutOffAndSwitchesModes) {
  AddBootDisks(3);
  EnterStartPage();
  SaveScreenPicture("easy page");
  for (const char16_t* text : {u"Q610M-ORIOLE", u"Speed: ", u"Memory: ", u"DIMM", u"SATA6G_1: ", u"M.2: N/A",
                               u" RPM", u"°C", u"Normal", u"UEFI: Disk 3"}) {
    EXPECT_TRUE(Shows(text));
  }
  for (const ScreenText& text : VisibleTexts()) EXPECT_FALSE(text.clipped) << Narrow(text.text);

  // No key is pressed here: the list of fans has to change by itself while the machine runs.
  const auto readings = TextsOf(ids::kFanList);
  EXPECT_TRUE(machine.RunUntil([&] { return TextsOf(ids::kFanList) != readings; }));

  Press(ScanCode::kF7);
  EXPECT_TRUE(Shows(u"Hardware Monitor"));
  Press(ScanCode::kF7);
  EXPECT_TRUE(Shows(u"Boot Priority"));
}

TEST_F(EasyPageTest, TheKeyboardReachesEveryControl) {
  AddBootDisks(2);
  EnterStartPage();
  std::u16string visited;
  // Each round presses Down, a sideways key and Down again. Every third round goes right and the
  // others go left, so controls that lie side by side are reached from both directions.
  for (int step = 0; step < 40; ++step) {
    // The rows of the two bars are walked sideways.
    for (const ScanCode key :
         {ScanCode::kDown, step % 3 == 0 ? ScanCode::kRight : ScanCode::kLeft, ScanCode::kDown}) {
      Press(key);
      // The bar between the texts keeps a later find from matching across the end of one and the
      // start of the next.
      for (const std::u16string& text : FocusedTexts()) visited += text + u"|";
    }
  }
  for (const char16_t* text :
       {u"English", u"Search(F9)", u"Disabled", u"Ventrix Control", u"Normal", u"Switch all", u"UEFI: Disk 2",
        u"Boot Menu(F8)", u"Default(F5)", u"Search on FAQ"}) {
    EXPECT_NE(visited.find(text), visited.npos) << Narrow(text);
  }
}

TEST_F(EasyPageTest, SavesTheDraggedOrderAndTheProfiles) {
  AddBootDisks(3);
  EnterStartPage();
  DragAbove(OptionOf(2), OptionOf(1));
  ClickOn(ids::kTuningNext);
  EXPECT_TRUE(Shows(u"Zentor Optimal"));
  ClickOn(ids::kDramProfileChoice);
  SaveScreenPicture("easy page choices");
  Click(u"Profile#2");
  EXPECT_TRUE(Shows(u"DDR4-3000"));
  // The drag and both profiles are still pending: the stored order is the old 1, 2, 3 until the
  // save below makes it 2, 1, 3.
  EXPECT_THAT(ReadBootOrder(), ElementsAre(1, 2, 3));

  SaveAndReset();
  EXPECT_THAT(ReadBootOrder(), ElementsAre(2, 1, 3));
  EXPECT_EQ(Stored().tuningProfile, 2);
  EXPECT_EQ(Stored().dramProfile, 2);
}

// Thirteen options are more than the short list has room for, and two of them are never listed.
// Reordering what is visible must neither lose the others nor take them out of the boot order.
TEST_F(EasyPageTest, ADragInALongListLeavesTheEntriesThatItDoesNotShow) {
  AddBootDisks(13);
  machine.InstallBoard();
  ChangeBootAttributes(2, 0);    // not active
  ChangeBootAttributes(4, 0x9);  // hidden
  EnterStartPage();
  Click(u"Switch all");
  SaveScreenPicture("easy page with all boot options");
  EXPECT_TRUE(DoesNotShow(OptionOf(2)));
  EXPECT_TRUE(DoesNotShow(OptionOf(4)));
  // The full list takes the place of the tuning section, so the missing title shows that the list
  // is open.
  EXPECT_TRUE(DoesNotShow(u"Brevo System Tuning"));
  DragAbove(OptionOf(11), OptionOf(1));

  Press({ScanCode::kF7, ScanCode::kF7});
  // The page has kept the full list open while it was left and entered again with F7, so this
  // click folds it back and the tuning section returns.
  Click(u"Switch all");
  EXPECT_TRUE(Shows(u"Brevo System Tuning"));
  // The short list has five rows. Disk 11 leads after the drag, and 2 and 4 are passed over, so
  // the fifth row is disk 6.
  EXPECT_THAT(TextsOf(ids::kBootList),
              ElementsAre(OptionOf(11), OptionOf(1), OptionOf(3), OptionOf(5), OptionOf(6)));
  SaveAndReset();
  // The saved order still has 13 entries, among them 2 and 4, though the page listed neither of
  // them.
  EXPECT_THAT(ReadBootOrder(), testing::AllOf(testing::SizeIs(13), testing::IsSupersetOf({2, 4})));
  EXPECT_EQ(ReadBootOrder().front(), 11);
}

TEST_F(EasyPageTest, TheArrowsCycleThroughThePresetsAndDefaultsDropTheChoice) {
  EnterStartPage();
  // Forwards the cycle is Normal, Zentor Optimal, Power Saving. Two steps back from Normal
  // therefore end on Zentor Optimal, and a click on the shape goes one step forward to Power
  // Saving.
  const std::pair<NodeId, std::u16string_view> steps[] = {{ids::kTuningPrevious, u"Power Saving"},
                                                          {ids::kTuningPrevious, u"Zentor Optimal"},
                                                          {ids::kTuningShape, u"Power Saving"}};
  for (const auto& [button, name] : steps) {
    ClickOn(button);
    EXPECT_THAT(TextsOf(ids::kTuningName), ElementsAre(name));
  }
  Click(u"Default(F5)");
  Click(u"Ok");
  EXPECT_THAT(TextsOf(ids::kTuningName), ElementsAre(u"Normal"));
}

TEST_F(EasyPageTest, TheArrowsSkipPowerSavingOnAProcessorWithoutIt) {
  EnterStartPage();
  // Changed after the page has come up, so the arrows have to ask the processor when they are
  // clicked.
  sim::GetRegisters().cpuid[0x80000001].eax = 0x00800F82;
  for (const NodeId arrow : {ids::kTuningPrevious, ids::kTuningNext}) {
    // With two presets left, both directions give the same sequence: from Normal to Zentor Optimal
    // and back. The second arrow thus starts from Normal again.
    for (const std::u16string_view name : {u"Zentor Optimal", u"Normal"}) {
      ClickOn(arrow);
      EXPECT_THAT(TextsOf(ids::kTuningName), ElementsAre(name));
    }
  }
}

TEST_F(EasyPageTest, ABoardWithARaidToolGetsASwitchForIt) {
  // Static, because the lambdas below have no captures and could not reach an ordinary local
  // variable.
  static bool enabled = false;
  gBoardServices.hasRaidTool = true;
  gBoardServices.isRaidToolEnabled = [] { return enabled; };
  gBoardServices.setRaidToolEnabled = [](bool on) { enabled = on; };
  EnterStartPage();
  const GuiRect box = gEasyPageTree[ids::kRaidToolSwitch].view->GetBounds();
  machine.Click(box.left + 8, box.top + 8);
  Settle();
  SaveScreenPicture("easy page with the RAID switch");
  EXPECT_TRUE(enabled);
}

TEST_F(EasyPageTest, CopesWithABoardThatOffersLess) {
  // The settings and the profile protocol must exist before they can be changed, and both changes
  // must be made before the page is entered.
  machine.InstallBoard();
  SetupSettings settings = Stored();
  settings.sataDisabled = 1;
  ASSERT_EQ(efi::WriteValue(SetupSettings::kVariable, efi::kNvBs, settings), EFI_SUCCESS);
  auto* profiles = efi::Locate<DramProfileProtocol>();
  // With 7 as the selected index, the page falls back to showing Disabled.
  profiles->GetSelection = [](uint8_t* index) EFIAPI {
    *index = 7;
    return EFI_SUCCESS;
  };
  EnterStartPage();
  EXPECT_TRUE(Shows(u"SATA Information"));
  EXPECT_TRUE(DoesNotShow(u"SATA6G"));
  EXPECT_THAT(TextsOf(ids::kDramProfileChoice), ElementsAre(u"Disabled"));

  ASSERT_EQ(efi::Uninstall(efi::HandlesWith<DramProfileProtocol>().front(), *profiles), EFI_SUCCESS);
  // Leaving the page and coming back makes it look at the board again, now without the protocol.
  Press({ScanCode::kF7, ScanCode::kF7});
  ClickOn(ids::kDramProfileChoice);
  // The opened list repeats the current value: one text is the choice itself, the other is its
  // single row.
  EXPECT_THAT(TextsOf(ids::kDramProfileChoice), ElementsAre(u"Disabled", u"Disabled"));
  // Enter closes the list first, so that F8 reaches the page. No disk was added, hence the message
  // instead of a menu.
  Press({sim::kEnter, ScanCode::kF8});
  EXPECT_TRUE(Shows(u"The system cannot find any bootable devices."));
}

TEST_F(EasyPageTest, TheBootMenuBootsAnEnabledDeviceAndComesBack) {
  AddBootDisks(4);
  machine.InstallBoard();
  ChangeBootAttributes(1, 0);
  ChangeBootAttributes(3, 0);
  EnterStartPage();
  Press(ScanCode::kF8);
  SaveScreenPicture("boot menu pop-up");
  const auto rows = FocusedTexts();
  // Options 1 and 3 are inactive and missing from the menu. The order of the other two is left
  // open here, so the check after the boot compares with the second row as it was shown.
  ASSERT_THAT(rows, testing::UnorderedElementsAre(OptionOf(2), OptionOf(4)));
  Press({ScanCode::kDown, sim::kEnter});
  ASSERT_EQ(booted.size(), 1u);
  EXPECT_EQ(OptionOf(booted[0]), rows[1]);
  // The loader has returned, and the page is on the screen again.
  EXPECT_TRUE(gEasyPageTree.IsShown());

  // After Escape and F7 the easy page is left, and there F8 opens no boot menu.
  Press({ScanCode::kF8, ScanCode::kEscape, ScanCode::kF7, ScanCode::kF8});
  EXPECT_TRUE(DoesNotShow(u"Cancel"));
}

TEST_F(EasyPageTest, TheLanguagePopUpSwitchesAtOnce) {
  const auto storedLanguage = [] {
    // Reads up to the terminating null, which the stored value must therefore contain.
    return std::string(reinterpret_cast<const char*>(StoredVariable(variables::kLanguage).value().data()));
  };
  EnterStartPage();
  Click(u"English");
  SaveScreenPicture("language pop-up");
  // A click beside the pop-up must not take the page away with it.
  machine.Click(600, 600);
  EXPECT_TRUE(gEasyPageTree.IsShown());

  Click(u"English");
  Press({ScanCode::kDown, sim::kEnter});
  // The language is stored by the choice itself, without a save. The button then carries the new
  // language's name, which is why the way back clicks another text.
  EXPECT_EQ(storedLanguage(), "fr-FR");
  EXPECT_TRUE(DoesNotShow(u"Boot Priority"));
  Click(u"Français");
  Press({ScanCode::kUp, sim::kEnter});
  EXPECT_EQ(storedLanguage(), "en-US");
}

TEST_F(EasyPageTest, ItAndTheFanPageHaveRoomForEveryLanguage) {
  AddBootDisks(1);
  EnterStartPage();
  for (const LanguageRecord& language : gLanguageList) {
    // Clicked by its node, since the button's text is different in every round.
    ClickOn(ids::kLanguageButton);
    Click(language.name);
    // F6 leads from the easy page to the fan page and Escape leads back, so each language starts
    // on the easy page.
    for (const auto& [page, leave] :
         {std::pair("easy", ScanCode::kF6), std::pair("fan", ScanCode::kEscape)}) {
      SaveScreenPicture(Format("%s page %s", page, language.code));
      for (const ScreenText& text : VisibleTexts()) {
        EXPECT_FALSE(text.clipped) << language.code << " at " << text.bounds.left << ", " << text.bounds.top;
      }
      Press(leave);
    }
  }
}

}  // namespace
}  // namespace zentor
