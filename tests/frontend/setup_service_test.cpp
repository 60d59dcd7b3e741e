/*
 * Drives the service protocol of an open setup and checks what the user sees, what the caller gets
 * back and what is stored. The fixture enters setup first and then locates the protocol, so each
 * test starts with a running visit. Calls that open a dialog do not return until it is closed, so
 * they are started on the machine, and the test then plays the user before it looks at the
 * results.
 */
#include "include/protocols/setup_service.h"

#include "board/forms/stores.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "engine/hii_strings.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using board::SetupSettings;
using enum efi::ScanCode;

class SetupServiceTest : public SetupTest {
 protected:
  SetupServiceTest() {
    EnterSetup();
    service = efi::Locate<SetupServiceProtocol>();
  }

  SetupServiceProtocol* service;
};

TEST_F(SetupServiceTest, GivesAccessToTheCacheAndTheStores) {
  void* buffer = nullptr;
  uint64_t size = 0;
  EXPECT_EQ(service->FindCachedVariable(u"setup", &variables::kBoardGuid, &buffer, &size), EFI_NOT_FOUND);
  EXPECT_EQ(service->FindCachedVariable(u"Setup", &variables::kEngineGuid, &buffer, &size), EFI_NOT_FOUND);
  ASSERT_EQ(service->FindCachedVariable(u"Setup", &variables::kBoardGuid, &buffer, &size), EFI_SUCCESS);
  ASSERT_EQ(size, sizeof(SetupSettings));

  SetupVariableTables tables{};
  ASSERT_EQ(service->GetVariableTables(&tables), EFI_SUCCESS);
  // The cache hands out its own buffer and not a copy, which is why the write through it below
  // shows on the page.
  EXPECT_EQ(tables.valueCache[kBoardSetupVariable].buffer, buffer);
  // The offsets follow the count directly, and each is in bytes from the start of the list.
  const auto* offsets = &tables.variableList->count + 1;
  const auto* list = reinterpret_cast<const std::byte*>(tables.variableList);
  EXPECT_EQ(
      std::u16string(reinterpret_cast<const SetupVariableInfo*>(list + offsets[kBootOrderVariable])->name),
      u"BootOrder");

  static_cast<SetupSettings*>(buffer)->smbusAddress = 0x42;
  Open({u"Advanced", u"Onboard Devices"});
  EXPECT_EQ(ValueOf(u"SMBus Address"), u"42");

  EXPECT_EQ(service->WriteVariableByIndex(kBoardSetupVariable, buffer, size), EFI_SUCCESS);
  EXPECT_EQ(service->WriteVariableByIndex(tables.variableList->count, buffer, size), EFI_INVALID_PARAMETER);
  // Only the cache takes the defaults: the page goes back to 1F, while the store keeps the 0x42
  // written above.
  service->LoadDefaultsToCache();
  Open({u"Main"});
  Open({u"Advanced"});
  EXPECT_EQ(ValueOf(u"SMBus Address"), u"1F");

  // The buffer read comes from the pool and belongs to the caller.
  const efi::PoolPtr<SetupSettings> stored(
      static_cast<SetupSettings*>(service->ReadVariableByIndex(kBoardSetupVariable, &size)));
  EXPECT_EQ(stored->smbusAddress, 0x42);
  EXPECT_EQ(service->ReadVariableByIndex(10'000, &size), nullptr);
  EXPECT_EQ(size, 0u);
}

TEST_F(SetupServiceTest, TheEditBoxChangesTheCallersTextOnlyOnOk) {
  // Five characters and the terminator. The text carries over from call to call: abc survives both
  // cancels, d makes abcd, and of efg only the e still fits.
  char16_t text[6] = u"abc";
  const auto edit = [&](std::u16string_view typed, const std::function<void()>& close) {
    const auto returned =
        machine.Start([&] { EXPECT_EQ(service->ShowEditBox(nullptr, 0, 0, text, 5), EFI_SUCCESS); });
    Type(typed);
    EXPECT_TRUE(Shows(u"Please input.............."));
    SaveScreenPicture("dialogs/edit_box");
    close();
    EXPECT_TRUE(*returned);
    return std::u16string(text);
  };
  EXPECT_EQ(edit(u"x", [&] { Press(kEscape); }), u"abc");
  EXPECT_EQ(edit(u"x", [&] { Click(u"Cancel"); }), u"abc");
  EXPECT_EQ(edit(u"d", [&] { Press(sim::kEnter); }), u"abcd");
  EXPECT_EQ(edit(u"efg", [&] { Click(u"Ok"); }), u"abcde");
}

TEST_F(SetupServiceTest, ShowsAMessageRecordAndExplainsAMissingUsbDrive) {
  MessageRecord record = ConfirmRecord(Confirmation::kClearOldPassword);
  record.handle = gEngineHiiHandle;
  // 99 is no button, so the 1 must come from the dialog: Right moves to the second button.
  uint8_t choice = 99;
  machine.Start([&] { choice = service->ShowMessageRecord(&record, MsgBoxType::kYesNo); });
  Settle();
  EXPECT_TRUE(Shows(u"Clear Old Password. Continue?"));
  Press({kRight, sim::kEnter});
  EXPECT_EQ(choice, 1);

  efi::Status status = EFI_SUCCESS;
  const ProfileCallback serializer = [](ProfileOperation, uint64_t*, void**)
                                         EFIAPI { return ProfileResult{}; };
  machine.Start([&] { status = service->LaunchUserProfilePage(serializer); });
  Settle();
  EXPECT_TRUE(Shows(u"Unable to launch Zentor User Profile"));
  Press(sim::kEnter);
  EXPECT_EQ(status, EFI_LOAD_ERROR);
}

}  // namespace
}  // namespace zentor
