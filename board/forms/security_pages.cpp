// Passwords, drive security, the security device, Secure Boot and the compatibility support module.
// An access class replaces a question's conditions, so the pages that are closed to the user level have none.
#include "board/forms/main_forms.h"
#include "include/secure_boot_keys.h"

namespace board {
namespace {

constexpr uint16_t kShortestPassword = 3;
constexpr uint16_t kLongestPassword = 20;
constexpr uint16_t kEmptyRemovesPassword = 0;  // a drive password's minimum length
constexpr uint16_t kLongestDrivePassword = 32;

// In the order of zentor::kKeyVariables.
constexpr const char16_t* kKeyNames[] = {u"Forbidden Signatures", u"Authorized Time Stamps",
                                         u"Recovery Signatures",  u"Authorized Signatures",
                                         u"Key Exchange Keys",    u"Platform Key"};
static_assert(std::size(kKeyNames) == std::size(zentor::kKeyVariables));

QuestionId WriteState(MainForms& forms, const Text& prompt, Storage flag, const Text& set = u"Yes",
                      const Text& clear = u"No") {
  const QuestionId id = forms.Hidden(flag);
  forms.SuppressIf(Equals(id, 0), [&] { forms.Info(prompt, {}, set); });
  forms.SuppressIf(!Equals(id, 0), [&] { forms.Info(prompt, {}, clear); });
  return id;
}

void WriteDriveSecurityPage(MainForms& forms) {
  forms.Subtitle(u"Drive Security");
  const QuestionId supported = WriteState(forms, u"Security Supported", FIELD(DriveSecurityPage, supported));
  WriteState(forms, u"Security Enabled", FIELD(DriveSecurityPage, enabled));
  WriteState(forms, u"Security Locked", FIELD(DriveSecurityPage, locked));
  const QuestionId frozen = WriteState(forms, u"Security Frozen", FIELD(DriveSecurityPage, frozen));
  WriteState(forms, u"Drive User Password", FIELD(DriveSecurityPage, userPasswordSet), u"Installed",
             u"Not Installed");
  WriteState(forms, u"Drive Master Password", FIELD(DriveSecurityPage, masterPasswordSet), u"Installed",
             u"Not Installed");
  const QuestionId masterUsable = forms.Hidden(FIELD(DriveSecurityPage, masterPasswordUsable));
  forms.Separator();
  // Search and favourites lead here past the page's closed goto, so the questions check the level themselves.
  const QuestionId isUser =
      forms.Hidden(forms.StoreNamed(zentor::variables::kSystemAccess.name).At(0), efi::IfrType::kUint8);
  forms.GrayOutIf(Equals(supported, 0) || Equals(frozen, 1) || Equals(isUser, 1), [&] {
    forms.Password({u"Set User Password",
                    u"The drive asks for this password at every power-on. It takes effect at once.",
                    FIELD(DriveSecurityPage, userPassword)},
                   kEmptyRemovesPassword, kLongestDrivePassword);
    forms.GrayOutIf(Equals(masterUsable, 0), [&] {
      forms.Password({u"Set Master Password",
                      u"Unlocks the drive when its user password is lost. It takes effect at once.",
                      FIELD(DriveSecurityPage, masterPassword)},
                     kEmptyRemovesPassword, kLongestDrivePassword);
    });
  });
}

}  // namespace

void WriteSecurityPage(MainForms& forms) {
  forms.Subtitle(u"Passwords");
  forms.Info(u"Minimum Length", {}, u"3");
  forms.Info(u"Maximum Length", {}, u"20");
  forms.Separator();
  forms.Password({.prompt = u"Administrator Password",
                  .help = u"Asked for on entering setup. Enter an empty new password to remove it.",
                  .storage = FIELD(EngineSettings, administratorPassword),
                  .id = kAdministratorPasswordQuestion},
                 kShortestPassword, kLongestPassword);
  forms.Password(
      {u"User Password", u"Gives limited access to setup, and can be required to start the computer.",
       FIELD(EngineSettings, userPassword)},
      kShortestPassword, kLongestPassword);
  forms.Choice({.prompt = u"Password Check",
                .help = u"Whether the user password is also asked for at every start.",
                .storage = FIELD(PasswordCheckSettings, atEveryStart),
                .id = kPasswordCheckQuestion},
               {u"Setup Only", u"Every Start"});
  forms.Template(zentor::variables::kHddSecurity, [&] {
    forms.Goto({.prompt = u"Drive Security",
                .help = u"Set or remove the passwords of this drive.",
                .id = kDriveSecurityQuestion},
               {kDriveSecurityForm});
  });
  forms.ListedPage(kDriveSecurityForm, u"Drive Security", [&forms] { WriteDriveSecurityPage(forms); });
}

void WriteTrustedComputingPage(MainForms& forms) {
  forms.Toggle({u"Security Device Support", u"Lets the operating system use a trusted platform module.",
                FIELD(SetupSettings, securityDevice)},
               true);
  forms.Toggle({u"Firmware TPM", u"The module inside the processor. A BIOS update clears its keys.",
                FIELD(SetupSettings, firmwareTpm)},
               false);
  forms.Toggle(
      {u"Discrete TPM", u"A module on the motherboard's TPM header.", FIELD(SetupSettings, discreteTpm)},
      false);
}

void WriteSecureBootPage(MainForms& forms) {
  forms.Toggle({u"Secure Boot Control", u"Starts only loaders that are signed with a trusted key.",
                FIELD(SecureBootSettings, enabled)},
               false);
  forms.Choice({u"Secure Boot Mode", u"Custom mode allows keys other than the factory's.",
                FIELD(SecureBootSettings, customMode)},
               {u"Standard", u"Custom"});

  forms.Subtitle(u"Installed Keys");
  const VarStore& states = forms.StoreNamed(zentor::kKeyStatesVariable.name);
  for (size_t i = std::size(kKeyNames); i-- > 0;) {
    forms.OneOf(
        {kKeyNames[i], u"Where the keys of this kind come from.", states.At(i), efi::kIfrQuestionReadOnly},
        {{u"None", 0}, {u"Installed", 1}, {u"Factory", 2}, {u"Factory and More", 3}, {u"Test Key", 4}});
  }
}

void WriteCsmPage(MainForms& forms) {
  constexpr uint8_t kCsmEnabled = 1;
  enum : uint8_t { kIgnore = 4, kLegacyOnly = 5, kUefiFirst = 6, kLegacyVideo = 2, kUefiVideo = 1 };
  const std::vector<Option> launch = {
      {u"Ignore", kIgnore}, {u"Legacy Only", kLegacyOnly}, {u"UEFI Driver First", kUefiFirst}};

  forms.Choice(
      {u"Launch CSM", u"Support for systems and cards without UEFI. Auto turns it off under Secure Boot.",
       FIELD(SetupSettings, csmChoice)},
      {u"Auto", u"Enabled", u"Disabled"});
  forms.SetFactoryBytes(FIELD(SetupSettings, csmState), zentor::BytesOf(kCsmEnabled));
  forms.Choice({u"Boot Device Control", u"The kinds of device that may start the computer.",
                FIELD(SetupSettings, bootDeviceControl)},
               {u"UEFI and Legacy", u"Legacy Only", u"UEFI Only"});
  const Text help = u"Which of a card's drivers runs.";
  forms.ChoiceOf({u"Boot from Network Devices", help, FIELD(SetupSettings, networkLaunch)}, launch,
                 kLegacyOnly);
  forms.ChoiceOf({u"Boot from Storage Devices", help, FIELD(SetupSettings, storageLaunch)}, launch,
                 kLegacyOnly);
  forms.ChoiceOf({u"Boot from Expansion Cards", help, FIELD(SetupSettings, expansionLaunch)}, launch,
                 kLegacyOnly);
  forms.ChoiceOf({u"Graphics Driver", help, FIELD(SetupSettings, videoLaunch)},
                 {{u"UEFI Only", kUefiVideo}, {u"Legacy Only", kLegacyVideo}}, kLegacyVideo);
}

}  // namespace board
