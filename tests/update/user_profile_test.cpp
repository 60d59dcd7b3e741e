// The user-profile page as its user meets it, with the board's serializer.
#include <gmock/gmock.h>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "board/forms/stores.h"
#include "efi/handles.h"
#include "engine/value_cache.h"
#include "include/protocols/setup_service.h"
#include "include/setup_variables.h"
#include "sim/drive.h"
#include "tests/support/profile_page_test.h"
#include "tests/support/reference_images.h"

namespace zentor {
namespace {

using enum efi::ScanCode;
using sim::kEnter;
using testing::ElementsAre;

class UserProfileTest : public ProfilePageTest {
 protected:
  void Load(std::u16string_view name, std::u16string_view answer) {
    Click(name);
    ASSERT_TRUE(Shows(u"Do you want to load the BIOS settings?"));
    Click(u"Yes");
    EXPECT_TRUE(Shows(answer));
    Click(u"Ok");
  }

  // The profile with one byte of its header changed, and its checksum made right again.
  static Bytes Forged(Bytes profile, size_t offset) {
    profile[offset] ^= std::byte{1};
    uint32_t crc = 0;
    EXPECT_EQ(gBS->CalculateCrc32(profile.data(), profile.size() - 4, &crc), EFI_SUCCESS);
    StoreLittleEndian(std::span(profile).last(4), crc);
    return profile;
  }
};

TEST_F(UserProfileTest, ASavedProfileBringsTheSettingsBack) {
  EnterSetup();
  Open({u"Tuning"});
  const std::u16string before = ValueOf(u"Overclock Tuner");
  OpenPage();
  SaveAs(u"a", u"BIOS settings saved: fs0:\\a.CMO");
  EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a.CMO"));
  SaveScreenPicture("profile_page");
  Leave();

  Open({u"Tuning"});
  Choose(u"Overclock Tuner", u"Manual");
  ASSERT_NE(ValueOf(u"Overclock Tuner"), before);
  OpenPage();
  Load(u"a.CMO", u"BIOS settings loaded successfully!");
  Leave();
  Open({u"Tuning"});
  EXPECT_EQ(ValueOf(u"Overclock Tuner"), before);
}

// A loaded setting that needs a reset gets one, as the same change made by hand does.
TEST_F(UserProfileTest, ALoadedSettingThatNeedsAResetGetsOne) {
  EnterSetup();
  Open({u"Advanced", u"CPU Configuration"});
  Choose(u"Active Cores", u"4");
  OpenPage();
  SaveAs(u"cores", u"saved successfully");
  Leave();
  Open({u"Exit", u"Discard Changes"});
  Click(u"Ok");
  OpenPage();
  Load(u"cores.CMO", u"BIOS settings loaded successfully!");
  Leave();
  OpenTab(u"Advanced");  // it comes back to the sub-page that it was left on
  EXPECT_EQ(ValueOf(u"Active Cores"), u"4");
  Open({u"Exit", u"Save Changes & Exit"});
  Click(u"Ok");
  EXPECT_EQ(StoredValue<board::SetupSettings>(board::SetupSettings::kVariable).value().activeCores, 2);
  EXPECT_TRUE(machine.WasReset());
}

TEST_F(UserProfileTest, ForeignAndDamagedFilesChangeNothing) {
  stick.PutFile(u"empty.cmo", {});
  stick.PutFile(u"b.Cmo", {});
  EnterSetup();
  OpenPage();
  SaveAs(u"a", u"saved successfully");
  const Bytes profile = *stick.FindFile(u"a.CMO");
  stick.PutFile(u"cut.CMO.bak", ByteSpan(profile).first(100));
  stick.PutFile(u"model.CMO", Forged(profile, 10));
  stick.PutFile(u"cpu.CMO", Forged(profile, 22));
  stick.PutFile(u"layout.CMO", Forged(profile, 26));
  Click(u"fs0:\\");
  EXPECT_TRUE(DoesNotShow(u"b.Cmo"));

  CachedVariableBytes(variables::kBoardSetup)[300] ^= std::byte{1};
  const Bytes edited = ToBytes(CachedVariableBytes(variables::kBoardSetup));
  Load(u"empty.cmo", u"Zentor User Profile failed to read the profile.");
  Load(u"cut.CMO.bak", u"(File has been damaged)");
  Load(u"model.CMO", u"(File is not for this platform)");
  Load(u"cpu.CMO", u"(File is not for this CPU family)");
  Load(u"layout.CMO", u"(File is not for this control version)");
  EXPECT_EQ(ToBytes(CachedVariableBytes(variables::kBoardSetup)), edited);
}

TEST_F(UserProfileTest, AResultThatTheSerializerDoesNotDefineIsAnUnknownError) {
  stick.PutFile(u"x.CMO", Bytes(10));
  EnterSetup();
  const ProfileCallback serializer = [](ProfileOperation, uint64_t*, void**)
                                         EFIAPI { return static_cast<ProfileResult>(5); };
  machine.Start([&] { IgnoreError(efi::Locate<SetupServiceProtocol>()->LaunchUserProfilePage(serializer)); });
  Settle();
  Load(u"x.CMO", u"Zentor User Profile failed to load the profile. (Unknow error)");
}

TEST_F(UserProfileTest, TheSettingsListReplacesALongerOne) {
  stick.PutFile(u"a_setting.txt", Bytes(100'000, std::byte{'x'}));
  EnterSetup();
  Open({u"Tuning"});
  Choose(u"Overclock Tuner", u"Manual");
  OpenPage();
  SaveAs(u"a", u"fs0:\\a_setting.txt", efi::kLeftControl);
  EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a_setting.txt"));
  const Bytes& file = *stick.FindFile(u"a_setting.txt");
  ByteReader in(file);
  EXPECT_EQ(in.U16(), 0xFEFF);
  const std::string text = Narrow(in.Utf16(file.size() / 2 - 1));
  EXPECT_THAT(text, testing::MatchesRegex("\\[20../../.. ..:..:..]\r\n([^ \r\n][^\r\n]* \\[[^\r\n]*]\r\n)+"));
  EXPECT_THAT(text, testing::HasSubstr("\r\nOverclock Tuner [Manual]\r\n"));
  EXPECT_THAT(text, testing::HasSubstr("SMBus Address [1f]"));
}

TEST_F(UserProfileTest, AFailedSaveKeepsTheOldProfileAndThePage) {
  const Bytes old(40, std::byte{7});
  stick.PutFile(u"a.CMO", old);
  stick.PutFile(u"dir.CMO\\x", old);
  EnterSetup();
  OpenPage();
  Press({kF2, kEnter});
  EXPECT_TRUE(DoesNotShow(u"Ok")) << "an empty name saves nothing";
  SaveAs(u"dir.CMO\\b", u"failed to save the profile.");
  SaveAs(u"dir", u"failed to save the profile.");
  stick.options.capacity = 200;
  SaveAs(u"a", u"failed to save the profile.");
  stick.options.readOnly = true;
  SaveAs(u"a", u"The USB flash drive is write-protected.");
  stick.Unplug();
  SaveAs(u"a", u"The USB flash drive cannot be found. Plug it in and try again.");
  EXPECT_THAT(stick.FilePaths(), ElementsAre(u"a.CMO", u"dir.CMO\\x"));
  EXPECT_EQ(*stick.FindFile(u"a.CMO"), old);
  Leave();
  EXPECT_EQ(FocusedTexts().front(), u"Zentor User Profile");
}

}  // namespace
}  // namespace zentor
