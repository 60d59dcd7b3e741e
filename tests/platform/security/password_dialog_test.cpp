#include "base/byte_writer.h"
#include "efi/handles.h"
#include "include/hdd_security.h"
#include "include/passwords.h"
#include "include/protocols/hdd_security.h"
#include "sim/drive.h"
#include "sim/keyboard.h"
#include "tests/support/drive_faults.h"
#include "tests/support/engine_test.h"
#include "tests/support/setup_test.h"
#include "tests/support/test_forms.h"

namespace zentor {
namespace {

using enum efi::ScanCode;

class PasswordDialogTest : public SetupTest {
 protected:
  // Enter leads from field to field, and from the last one to "Ok".
  void Submit(std::initializer_list<std::u16string_view> fields) {
    for (const std::u16string_view text : fields) {
      Type(text);
      Press(sim::kEnter);
    }
    Press(sim::kEnter);
  }

  // The dialog's Ok leads back to empty fields.
  void ExpectRefusal(std::u16string_view message) {
    EXPECT_TRUE(Shows(message));
    Click(u"Ok");
    EXPECT_TRUE(Shows(u"Create New Password"));
    EXPECT_TRUE(DoesNotShow(u"*"));
  }

  static bool AdminPasswordIs(std::u16string_view text) {
    const EngineSetupData data = ReadEngineSetupData().value();
    return ToBytes(data.adminPassword) == EncodePasswordCopy(text, sizeof(data.adminPassword));
  }
};

TEST_F(PasswordDialogTest, SetsAFirstPasswordThatFollowsTheRules) {
  EnterSetup();
  Open({u"Main", u"Security", u"Administrator Password"});
  EXPECT_TRUE(DoesNotShow(u"Enter Current Password"));
  SaveScreenPicture("dialogs/first_password");
  Submit({u"ab", u"ab"});
  ExpectRefusal(u"Invalid Password");
  Submit({u"abc", u"abd"});
  ExpectRefusal(u"Invalid Password");
  EXPECT_TRUE(AdminPasswordIs(u""));

  Submit({u"aä-cx\b", u"A-C"});
  EXPECT_TRUE(DoesNotShow(u"Create New Password"));
  EXPECT_THAT(FocusedTexts(), testing::Contains(u"Administrator Password"));
  EXPECT_TRUE(AdminPasswordIs(u"A-C"));
}

TEST_F(PasswordDialogTest, ChangingOrClearingTakesTheCurrentOne) {
  EnterSetup();
  Open({u"Main", u"Security", u"Administrator Password"});
  Submit({u"abc", u"abc"});
  Press(sim::kEnter);
  Type(u"abc");
  EXPECT_TRUE(Shows(u"***"));
  SaveScreenPicture("dialogs/password");
  Press({kEscape, sim::kEnter});

  Submit({u"", u"new", u"new"});
  ExpectRefusal(u"Invalid Password");
  Submit({u"abd", u"new", u"new"});
  ExpectRefusal(u"Invalid Current Password. Retry?");
  Submit({u"ABC", u"new", u"new"});
  EXPECT_TRUE(AdminPasswordIs(u"NEW"));

  Press(sim::kEnter);
  Submit({u"new", u"", u""});
  EXPECT_TRUE(Shows(u"Clear Old Password. Continue?"));
  Click(u"Cancel");
  EXPECT_TRUE(AdminPasswordIs(u"NEW"));
  Submit({u"new", u"", u""});
  Click(u"Ok");
  EXPECT_TRUE(AdminPasswordIs(u""));
}

// A double letter typed faster than the dialog is drawn is two letters, not a held key.
TEST_F(PasswordDialogTest, APasswordTypedAheadOfTheScreenKeepsItsDoubleLetters) {
  EnterSetup();
  Open({u"Main", u"Security", u"Administrator Password"});
  for (const char16_t key : std::u16string_view(u"pass\rpass\r")) sim::QueueKey(key);
  ASSERT_TRUE(machine.RunUntil([] { return !sim::HasQueuedKeys(); }));
  Press(sim::kEnter);
  EXPECT_TRUE(DoesNotShow(u"Create New Password"));
  EXPECT_TRUE(AdminPasswordIs(u"pass"));
}

// A stored form may well begin with a zero character.
TEST_F(PasswordDialogTest, AFieldThatBeginsWithZeroHoldsAPassword) {
  Store(variables::kEngineSetup, ByteWriter().Zeros(2).Append(Bytes(38, std::byte{0x11})).Zeros(41).bytes(),
        efi::kNvBs);
  EnterSetup();
  Open({u"Main", u"Security", u"User Password"});
  EXPECT_TRUE(Shows(u"Enter Current Password"));
  Submit({u"", u"new", u"new"});
  ExpectRefusal(u"Invalid Password");
}

TEST_F(PasswordDialogTest, ADrivePasswordCountsOnlyWhenTheDriveTakesIt) {
  sim::AddDrive({.bus = sim::Bus::kSata, .model = "Lockable"});
  EnterSetup();
  Open({u"Main", u"Security"});
  Click(u"Lockable");
  Activate(u"Set User Password");
  Submit({u"disk", u"disk"});
  EXPECT_EQ(ValueOf(u"Drive User Password"), u"Installed");

  Activate(u"Set User Password");
  Submit({u"dusk", u"other", u"other"});
  ExpectRefusal(u"Invalid Current Password. Retry?");

  efi::Locate<HddSecurityProtocol>()->SetPassword = [](auto...) EFIAPI { return EFI_DEVICE_ERROR; };
  Submit({u"disk", u"other", u"other"});
  EXPECT_TRUE(Shows(u"Create New Password"));

  Submit({u"disk", u"", u""});
  EXPECT_EQ(ValueOf(u"Drive User Password"), u"Not Installed");
}

// One read that fails as Ok is pressed must not pass for a drive without a password.
TEST_F(PasswordDialogTest, ADriveWhoseStateCannotBeReadKeepsItsPassword) {
  sim::AddDrive({.bus = sim::Bus::kSata, .model = "Lockable"});
  EnterSetup();
  Open({u"Main", u"Security"});
  Click(u"Lockable");
  Activate(u"Set User Password");
  Submit({u"disk", u"disk"});
  auto* drive = efi::Locate<HddSecurityProtocol>();
  const auto accepts = [drive](const char* text) {
    HddPassword password{};
    std::string_view(text).copy(password.text, kMaxHddPasswordLength);
    return !Failed(drive->Unlock(drive, HddPasswordKind::kUser, &password));
  };

  Activate(u"Set User Password");
  for (const auto fail : {&StatusReads::Fail, &FlagReads::Fail}) {
    for (const std::u16string_view current : {u"", u"disk"}) {
      for (const std::u16string_view text :
           {current, std::u16string_view(u"new"), std::u16string_view(u"new")}) {
        Type(text);
        Press(sim::kEnter);
      }
      fail(1, EFI_DEVICE_ERROR, nullptr);
      Press(sim::kEnter);
      ExpectRefusal(u"The drive's password state cannot be read. Nothing was changed.");
      EXPECT_TRUE(accepts("DISK") && !accepts("NEW")) << (current.empty() ? "without" : "with") << " current";
    }
  }
  Submit({u"disk", u"new", u"new"});
  EXPECT_TRUE(accepts("NEW"));
}

TEST_F(PasswordDialogTest, AnotherDriverGetsItsPasswordAsTyped) {
  machine.InstallBoard();
  TestForms forms;
  forms.ifr.Form(1, u"Test Forms", [&] { forms.ifr.Password({u"Card Key", u"", forms.store.At(0)}, 2, 8); });
  ASSERT_EQ(forms.Publish(forms.ifr), EFI_SUCCESS);
  EnterSetup();
  Open({u"Advanced", u"Test Forms", u"Card Key"});
  Submit({u"long", u"long"});
  Press(sim::kEnter);
  Submit({u"LONG", u"aB", u"aB"});
  ExpectRefusal(u"Invalid Current Password. Retry?");
  Submit({u"long", u"aB", u"aB"});
  SaveAndReset();
  Bytes expected = ByteWriter().Utf16z(u"aB").Take();
  expected.resize(forms.Stored().size());
  EXPECT_EQ(forms.Stored(), expected);
}

// A store that does not exist yet holds no password, and takes a first one.
TEST_F(PasswordDialogTest, AnotherDriversStoreThatDoesNotExistYetTakesAFirstPassword) {
  machine.InstallBoard();
  TestForms forms;
  forms.ifr.Form(1, u"Test Forms", [&] { forms.ifr.Password({u"Card Key", u"", forms.store.At(0)}, 2, 8); });
  ASSERT_EQ(efi::DeleteVariable({forms.store.name, forms.store.guid}), EFI_SUCCESS);
  ASSERT_EQ(forms.Publish(forms.ifr), EFI_SUCCESS);
  EnterSetup();
  Open({u"Advanced", u"Test Forms", u"Card Key"});
  EXPECT_TRUE(DoesNotShow(u"Enter Current Password"));
  Submit({u"long", u"long"});
  EXPECT_TRUE(DoesNotShow(u"Create New Password"));
  SaveAndReset();
  EXPECT_EQ(ToBytes(ByteSpan(forms.Stored()).first(10)), ByteWriter().Utf16z(u"long").Take());
}

TEST_F(PasswordDialogTest, AnotherDriversPasswordKeepsItsLimitsAndReachesItsCallback) {
  constexpr size_t kLongest = 8;
  const auto field = [](std::u16string text) {
    return text.resize(kLongest), ToBytes(std::as_bytes(std::span(text)));
  };
  machine.InstallBoard();
  TestForms forms;
  const auto stored = [&] { return ToBytes(ByteSpan(forms.Stored()).first(kLongest * sizeof(char16_t))); };
  std::vector<std::u16string> offered;
  forms.onCallback = [&](TestForms::Call& call) {
    if (call.action == efi::BrowserAction::kChanging) offered.push_back(forms.GetString(call.number()));
    return EFI_SUCCESS;
  };
  forms.ifr.Form(1, u"Vault", [&] {
    forms.ifr.Password({u"Vault Key", u"", forms.store.At(0), efi::kIfrQuestionCallback}, 4, kLongest);
  });
  ASSERT_EQ(forms.Publish(forms.ifr), EFI_SUCCESS);
  EnterSetup();
  Open({u"Advanced", u"Test Forms", u"Vault Key"});
  Submit({u"abc", u"abc"});
  ExpectRefusal(u"Invalid Password");
  Submit({u"MiXed", u"mixed"});
  ExpectRefusal(u"Invalid Password");
  Submit({u"MiXed-12345", u"MiXed-12"});
  EXPECT_THAT(offered, testing::ElementsAre(u"MiXed-12"));

  Activate(u"Vault Key");
  Submit({u"mixed-12", u"other", u"other"});
  ExpectRefusal(u"Invalid Current Password. Retry?");
  Submit({u"MiXed-12", u"Other", u"Other"});
  EXPECT_EQ(stored(), field(u""));
  Press(kF10);
  EXPECT_TRUE(DoesNotShow(u"Other"));
  Click(u"Ok");
  EXPECT_EQ(stored(), field(u"Other"));
  EXPECT_TRUE(AdminPasswordIs(u""));
}

}  // namespace
}  // namespace zentor
