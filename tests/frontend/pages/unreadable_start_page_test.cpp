// The start page's own controls, and the setup service that other drivers read the settings through, over
// settings that cannot be read from setup entry on: each says that it cannot be read and changes nothing.
#include <algorithm>

#include "base/text.h"
#include "board/forms/stores.h"
#include "data/layouts/easy_page.h"
#include "efi/handles.h"
#include "engine/save.h"
#include "frontend/pages/easy_page.h"
#include "include/board_setup.h"
#include "include/boot_manager.h"
#include "include/protocols/setup_service.h"
#include "sim/variables.h"
#include "tests/support/engine_test.h"
#include "tests/support/profile_page_test.h"
#include "tests/support/screen_texts.h"

namespace zentor {
namespace {

using board::OverclockSettings;
using board::SetupSettings;
using efi::ScanCode;
using testing::Contains;
using testing::Not;
namespace ids = layouts::easy_page;

constexpr efi::Guid kSetupEntryMilestone = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
constexpr std::u16string_view kUnreadable = u"Cannot be read";

// Reads of `variable` fail from setup entry on.
void FailFromSetupEntry(const efi::VariableName& variable) {
  static const int* entered = nullptr;
  static efi::VariableName failing;
  entered = &WatchMilestone(kSetupEntryMilestone);
  failing = variable;
  sim::FailVariableReads([](const efi::VariableName& read) {
    const bool matches = read.name == failing.name && read.vendor == failing.vendor;
    return matches && *entered > 0 ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
}

// Past the failing reads.
Bytes StoredBootOrder() {
  for (const sim::Variable& variable : sim::GetVariables()) {
    if (variable.name == variables::kBootOrder.name && variable.vendor == variables::kBootOrder.vendor)
      return variable.data;
  }
  return {};
}

std::vector<std::u16string> TextsOf(NodeId id) { return VisibleTextsIn(gEasyPageTree[id].view); }

class UnreadableStartPage : public ProfilePageTest {
 protected:
  void TearDown() override { sim::FailVariableReads(nullptr); }

  // The start page, whatever "Setup" says of it.
  void EnterStartPageAnyway() {
    EnterSetup();
    if (!gEasyPageTree.IsShown()) Press(ScanCode::kF7);
    ASSERT_TRUE(gEasyPageTree.IsShown());
  }

  void ClickOn(NodeId id) {
    const GuiRect box = gEasyPageTree[id].view->GetBounds();
    machine.Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    machine.RunFor(efi::Milliseconds(500));
  }
};

// The profile's choice lives in "Setup", its settings in the overclocking variable: without the settings a
// pick would store a profile, and ask for a reset, with nothing that it stands for.
TEST_F(UnreadableStartPage, TheTuningProfileTakesNoPickWithoutItsSettings) {
  machine.InstallBoard();
  const Bytes setup = Stored(SetupSettings::kVariable);
  const Bytes overclocking = Stored(OverclockSettings::kVariable);
  ASSERT_FALSE(overclocking.empty());
  FailFromSetupEntry(OverclockSettings::kVariable);
  EnterStartPageAnyway();
  EXPECT_THAT(TextsOf(ids::kTuningName), testing::ElementsAre(std::u16string(kUnreadable)));
  for (const NodeId control : {ids::kTuningName, ids::kTuningPrevious, ids::kTuningNext})
    EXPECT_EQ(gEasyPageTree[control].Widget()->GetState(), DisplayState::kDisabled);
  for (const NodeId button : {ids::kTuningNext, ids::kTuningPrevious, ids::kTuningShape}) ClickOn(button);
  EXPECT_THAT(TextsOf(ids::kTuningName), testing::ElementsAre(std::u16string(kUnreadable)))
      << "after a click";
  Press(ScanCode::kF7);  // leaving the page commits its choice
  Press(ScanCode::kF7);
  SaveAndReset();
  sim::FailVariableReads(nullptr);
  EXPECT_EQ(Stored(SetupSettings::kVariable), setup);
  EXPECT_EQ(Stored(OverclockSettings::kVariable), overclocking);
}

// Settings that were readable at entry and are lost to a reload: the profile may not be taken for custom.
TEST_F(UnreadableStartPage, TheTuningProfileIsNotMadeCustomBySettingsLostToAReload) {
  machine.InstallBoard();
  const Bytes setup = Stored(SetupSettings::kVariable);
  EnterStartPageAnyway();
  sim::FailVariableReads([](const efi::VariableName& read) {
    const efi::VariableName& failing = OverclockSettings::kVariable;
    return read.name == failing.name && read.vendor == failing.vendor ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  IgnoreError(LoadPreviousValues());
  Press(ScanCode::kF7);
  Press(ScanCode::kF7);  // the start page again, over the reloaded settings
  EXPECT_THAT(TextsOf(ids::kTuningName), testing::ElementsAre(std::u16string(kUnreadable)));
  SaveAndReset();
  sim::FailVariableReads(nullptr);
  EXPECT_EQ(ReadSetupByte(Stored(SetupSettings::kVariable), SetupByte::kTuningProfile),
            ReadSetupByte(setup, SetupByte::kTuningProfile));
}

// The memory profile is kept in "Setup" too: not knowing it is not having none.
TEST_F(UnreadableStartPage, TheMemoryProfileSaysItCannotBeReadAndOffersNoChoice) {
  machine.InstallBoard();
  const Bytes setup = Stored(SetupSettings::kVariable);
  FailFromSetupEntry(SetupSettings::kVariable);
  EnterStartPageAnyway();
  EXPECT_THAT(TextsOf(ids::kDramProfileCard), Contains(std::u16string(kUnreadable)));
  EXPECT_THAT(TextsOf(ids::kDramProfileCard), Not(Contains(std::u16string(u"Disabled"))));
  SaveScreenPicture("unreadable_memory_profile");
  for (const ScreenText& text : VisibleTexts()) EXPECT_FALSE(text.clipped) << Narrow(text.text);
  ClickOn(ids::kDramProfileChoice);
  EXPECT_TRUE(DoesNotShow(u"Profile#2")) << "the choices were offered";
  SaveAndReset();
  sim::FailVariableReads(nullptr);
  EXPECT_EQ(Stored(SetupSettings::kVariable), setup);
}

// An order that cannot be read is not an empty one.
TEST_F(UnreadableStartPage, TheBootPrioritySaysItCannotBeRead) {
  AddBootDrive("first");
  AddBootDrive("second");
  FailFromSetupEntry(variables::kBootOrder);
  EnterStartPageAnyway();
  const Bytes order = StoredBootOrder();
  ASSERT_GE(order.size(), 2 * sizeof(uint16_t));
  EXPECT_THAT(TextsOf(ids::kBootPanel), Contains(std::u16string(kUnreadable)));
  SaveScreenPicture("unreadable_boot_priority");
  Press(ScanCode::kF7);
  Press(ScanCode::kF7);
  Press(ScanCode::kF10);  // a save that needs the order says that it failed
  Click(u"Ok");
  machine.RunFor(efi::Seconds(1));
  EXPECT_EQ(StoredBootOrder(), order);
}

// Once the store answers again, the page shows the order the next time it is shown.
TEST_F(UnreadableStartPage, TheBootPriorityIsListedOnceItCanBeReadAgain) {
  for (const char* name : {"first", "second", "third"}) AddBootDrive(name);
  machine.InstallBoard();
  // The second is disabled, and stays out of the list.
  Bytes option = Stored({u"Boot0002", efi::kGlobalVariableGuid});
  ASSERT_FALSE(option.empty());
  option[0] = std::byte{0};
  ASSERT_EQ(efi::WriteVariable({u"Boot0002", efi::kGlobalVariableGuid}, efi::kNvBsRt, option), EFI_SUCCESS);
  FailFromSetupEntry(variables::kBootOrder);
  EnterStartPageAnyway();
  ASSERT_THAT(TextsOf(ids::kBootPanel), Contains(std::u16string(kUnreadable)));
  sim::FailVariableReads(nullptr);
  Press(ScanCode::kF7);
  Press(ScanCode::kF7);
  EXPECT_THAT(TextsOf(ids::kBootPanel), Not(Contains(std::u16string(kUnreadable))));
  EXPECT_EQ(gEasyPageTree[ids::kBootList].children.size(), 2u);
}

// Another driver that looks a variable up learns that it cannot be read, and not that it is empty; a
// profile saved from settings that cannot be read is no profile.
TEST_F(UnreadableStartPage, TheSetupServiceTellsAnUnreadableVariableFromAnEmptyOne) {
  FailFromSetupEntry(SetupSettings::kVariable);
  EnterSetup();
  const auto* service = efi::Locate<SetupServiceProtocol>();
  ASSERT_NE(service, nullptr);
  void* buffer = &buffer;
  uint64_t size = 77;
  const efi::Status status = service->FindCachedVariable(SetupSettings::kVariable.name.data(),
                                                         &SetupSettings::kVariable.vendor, &buffer, &size);
  EXPECT_EQ(status, EFI_DEVICE_ERROR);
  EXPECT_EQ(buffer, &buffer) << "the out arguments were changed";
  EXPECT_EQ(size, 77u);

  SetupVariableTables tables{};
  ASSERT_EQ(service->GetVariableTables(&tables), EFI_SUCCESS);
  EXPECT_EQ(tables.valueCache[kBoardSetupVariable].buffer, nullptr);
  EXPECT_EQ(tables.valueCache[kBoardSetupVariable].size, static_cast<uint64_t>(EFI_DEVICE_ERROR));

  OpenPage();
  SaveAs(u"a", u"failed to save the profile.");
  EXPECT_THAT(stick.FilePaths(), testing::IsEmpty());
  Leave();

  // Once the store answers, the variable is there again.
  sim::FailVariableReads(nullptr);
  ASSERT_EQ(service->FindCachedVariable(SetupSettings::kVariable.name.data(),
                                        &SetupSettings::kVariable.vendor, &buffer, &size),
            EFI_SUCCESS);
  EXPECT_EQ(size, sizeof(SetupSettings));
  ASSERT_EQ(service->GetVariableTables(&tables), EFI_SUCCESS);
  EXPECT_EQ(tables.valueCache[kBoardSetupVariable].buffer, buffer);
}

}  // namespace
}  // namespace zentor
