// Configuration routing, callbacks and BrowserCallback, as a form set's driver meets them.
#include "base/config_string.h"
#include "base/format.h"
#include "base/text.h"
#include "efi/handles.h"
#include "efi/variables.h"
#include "engine/config_callbacks.h"
#include "engine/form_browser.h"
#include "engine/hii_languages.h"
#include "engine/hii_strings.h"
#include "engine/post_state.h"
#include "engine/save.h"
#include "include/passwords.h"
#include "tests/engine/ifr/form_test.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

using Call = board::FormDriver::Call;
using efi::BrowserAction;

constexpr uint8_t kCallback = efi::kIfrQuestionCallback;

std::vector<std::u16string> gRouted;

Status EFIAPI RecordRoute(efi::HiiConfigRouting*, const char16_t* configuration, const char16_t**) {
  gRouted.push_back(configuration);
  return EFI_SUCCESS;
}

class DriverCallTest : public FormTest {
 protected:
  Status Change(std::u16string_view prompt, uint64_t value) {
    SaveControlOldValue(&forms.Control(prompt));
    Set(prompt, value);
    return InvokeConfigCallback(forms.Control(prompt));
  }

  // Runs `code` as the driver, inside a callback of the question "Probe".
  void InsideCallback(const std::function<void()>& code) {
    forms.onCallback = [&](Call&) { return code(), EFI_SUCCESS; };
    ASSERT_EQ(InvokeConfigCallback(forms.Control(u"Probe"), CallbackKind::kFormOpen), EFI_SUCCESS);
  }
};

TEST_F(DriverCallTest, ValuesAreRoutedInTheStandardFormat) {
  const board::VarStore word = ifr.BufferStore(2, kTestFormSet, "W", 2);
  const board::VarStore named = ifr.NameValueStore(3, kTestFormSet);
  LoadForm([&] {
    ifr.Numeric({u"Word", u"", word.At(0)}, {.maximum = 0xFFFF, .type = IfrType::kUint16});
    ifr.Numeric({u"Speed", u"", ifr.Named(named, u"Speed")}, {.maximum = 0xFFFF, .type = IfrType::kUint16});
    ifr.String({u"Host", u"", ifr.Named(named, u"Host")}, 0, 8);
    Byte(u"Plain", 0);
  });
  Set(u"Word", 0x1234);
  Set(u"Speed", 0xABC);
  Set(u"Host", u'z');
  Set(u"Plain", 1);
  ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
  ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  EXPECT_EQ(ValueOf(u"Speed"), 0xABCu);
  EXPECT_EQ(GetControlText(forms.Control(u"Host")), u"z");
  EXPECT_EQ(forms.Stored()[0], std::byte{1});

  gHiiConfigRouting->RouteConfig = RecordRoute;
  for (const auto* prompt : {u"Word", u"Host"})
    ASSERT_EQ(SaveVariable(forms.Control(prompt).variable), EFI_SUCCESS);
  const std::string guid = "3d2c1b0a111122428333444455556666";
  const std::string path = "&PATH=01041400" + guid + "7fff0400";
  ASSERT_EQ(gRouted.size(), 2u);
  EXPECT_EQ(Narrow(gRouted[0]), "GUID=" + guid + "&NAME=0057" + path + "&OFFSET=0&WIDTH=2&VALUE=1234");
  EXPECT_EQ(Narrow(gRouted[1]), "GUID=" + guid + "&NAME=0048006f00730074" + path + "&Host=007A&");
  EXPECT_FALSE(CheckConfigResponse(u"GUID=0&NAME=0&PATH=0&OFFSET=0&VALUE=1&WIDTH=1", false));
}

TEST_F(DriverCallTest, TheDriverIsOfferedTheNewValueWhileTheCacheHoldsTheOld) {
  forms.Store(0, {1});
  LoadForm([&] {
    ifr.OneOf({u"Mode", u"", forms.store.At(0), kCallback}, {{u"A", 1}, {u"B", 2}}, IfrType::kUint16);
  });
  std::vector<std::string> seen;
  Status answer = EFI_ACCESS_DENIED;
  forms.onCallback = [&](Call& call) {
    seen.push_back(Format("action %d type %d value %d cache %d", call.action, call.type, call.number(),
                          ValueOf(u"Mode")));
    if (call.number() == 3) call.SetNumber(9);
    return answer;
  };
  EXPECT_EQ(Change(u"Mode", 2), EFI_ACCESS_DENIED);
  EXPECT_EQ(ValueOf(u"Mode"), 1u);
  answer = EFI_SUCCESS;
  EXPECT_EQ(Change(u"Mode", 2), EFI_SUCCESS);
  EXPECT_THAT(seen, ElementsAre("action 0 type 1 value 2 cache 1", "action 0 type 1 value 2 cache 1",
                                "action 1 type 1 value 2 cache 2"));
  EXPECT_EQ(Change(u"Mode", 3), EFI_SUCCESS);
  EXPECT_EQ(ValueOf(u"Mode"), 9u);
  EXPECT_EQ(forms.Stored()[0], std::byte{1});

  forms.onCallback = [](Call& call) {
    return call.request = efi::BrowserActionRequest::kFormDiscard, EFI_SUCCESS;
  };
  EXPECT_EQ(Change(u"Mode", 2), EFI_SUCCESS);
  EXPECT_EQ(ValueOf(u"Mode"), 9u);
}

TEST_F(DriverCallTest, ALongListReachesTheDriverWhole) {
  std::vector<board::Option> options;
  for (uint64_t value = 1; value <= 6; ++value) options.push_back({u"Entry", value});
  forms.Store(40, {6});
  LoadForm([&] { ifr.OrderedList({u"List", u"", forms.store.At(0), kCallback}, options, IfrType::kUint64); });
  forms.onCallback = [](Call& call) { return call.value[47] = call.value[40], EFI_SUCCESS; };
  InvokeCallbackForAll(CallbackKind::kRetrieve);
  EXPECT_EQ(GetControlValue(forms.Control(u"List")).at(47), std::byte{6});
}

TEST_F(DriverCallTest, APasswordIsEncodedOnceAndItsTextDoesNotLinger) {
  const board::VarStore engine = ifr.BufferStore(2, variables::kEngineSetup.vendor, "ORVQLXSetup", 81);
  LoadForm([&] { ifr.Password({u"Password", u"", engine.At(0), kCallback}, 1, 20); });
  const ControlRecord& password = forms.Control(u"Password");
  const Bytes stored = EncodePasswordCopy(u"secret", 40);
  uint16_t stringId = 0;
  std::u16string offered;
  forms.onCallback = [&](Call& call) {
    stringId = static_cast<uint16_t>(call.number());
    offered = forms.GetString(stringId);
    return EFI_SUCCESS;
  };
  ASSERT_EQ(SetControlValue(password, Bytes()), EFI_SUCCESS);
  SaveControlOldValue(&password);
  SaveControlOldString(&password, u"secret");
  ASSERT_EQ(InvokeConfigCallback(password), EFI_SUCCESS);
  EXPECT_EQ(offered, u"secret");
  EXPECT_EQ(forms.GetString(stringId), u"");
  EXPECT_EQ(GetControlValue(password), stored);

  InvokeCallbackForAll(CallbackKind::kRetrieve);
  EXPECT_EQ(GetControlValue(password), stored);
}

TEST_F(DriverCallTest, BrowserCallbackReadsTheCacheAndWritesOnlyTheGivenRange) {
  const board::VarStore small = ifr.BufferStore(2, kTestFormSet, "Small", 4);
  ASSERT_EQ(efi::WriteVariable({small.name, small.guid}, efi::kNvBs, BytesFrom({1, 2, 3, 4})), EFI_SUCCESS);
  LoadForm([&] {
    ifr.Numeric({u"Probe", u"", small.At(0), kCallback}, {.maximum = ~0u, .type = IfrType::kUint32});
  });
  auto* browser = efi::Locate<efi::FormBrowser2>();
  const auto write = [&](std::u16string text, const Guid* guid = nullptr, const char16_t* name = nullptr) {
    size_t size = 0;
    return browser->BrowserCallback(browser, &size, text.data(), false, guid, name);
  };
  EXPECT_EQ(write(u"OFFSET=0&WIDTH=1&VALUE=00"), EFI_UNSUPPORTED);
  EXPECT_EQ(SetBrowserVariable(kTestFormSet, u"Small", Bytes(4)), EFI_UNSUPPORTED);

  InsideCallback([&] {
    char16_t text[64];
    size_t size = 0;
    EXPECT_EQ(browser->BrowserCallback(browser, &size, text, true, &kTestFormSet, u"Small"),
              EFI_BUFFER_TOO_SMALL);
    EXPECT_EQ(size, sizeof u"OFFSET=0&WIDTH=4&VALUE=04030201");
    EXPECT_EQ(browser->BrowserCallback(browser, &size, text, true, nullptr, nullptr), EFI_SUCCESS);
    EXPECT_EQ(Narrow(text), "OFFSET=0&WIDTH=4&VALUE=04030201");

    EXPECT_EQ(write(u"OFFSET=1&WIDTH=2&VALUE=f"), EFI_SUCCESS);
    EXPECT_EQ(write(u"OFFSET=0&WIDTH=1&VALUE=aa&OFFSET=3&WIDTH=2&VALUE=0000"), EFI_INVALID_PARAMETER);
    EXPECT_EQ(write(u"OFFSET=0&WIDTH=1&VALUE=zz"), EFI_INVALID_PARAMETER);
    EXPECT_EQ(write(u"OFFSET=0&WIDTH=1&VALUE=00", &kTestFormSet), EFI_NOT_FOUND);
    EXPECT_EQ(ValueOf(u"Probe"), 0x04000F01u);

    EXPECT_EQ(SetBrowserVariable(kTestFormSet, u"Small", BytesFrom({9, 8, 7, 6})), EFI_SUCCESS);
  });
  EXPECT_EQ(ValueOf(u"Probe"), 0x06070809u);
}

TEST_F(DriverCallTest, SendFormRefusesNestingAndListsWithoutForms) {
  LoadForm([] {});
  auto* browser = efi::Locate<efi::FormBrowser2>();
  const auto send = [&](efi::HiiHandle handle, size_t count = 1) {
    return browser->SendForm(browser, &handle, count, nullptr, 0, nullptr, nullptr);
  };
  EXPECT_EQ(send(forms.hiiHandle(), 0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(send(gEngineHiiHandle), EFI_NOT_FOUND);
  auto& boxes = RecordInfoBoxes();
  gSetupRunning = true;
  EXPECT_EQ(send(forms.hiiHandle()), EFI_UNSUPPORTED);
  EXPECT_THAT(
      boxes,
      ElementsAre(u"SendForm Unsupported: SendForm Not supported Nestedly or from Valid Setup Context!"));
}

TEST_F(DriverCallTest, SubmitAndDiscardCoverLinkedPagesAndNoOthers) {
  const board::VarStore language = ifr.EfiStore(2, efi::kGlobalVariableGuid, "PlatformLang", 2, efi::kNvBsRt);
  ifr.Form(1, u"Apart", [&] { Byte(u"Apart", 0); });
  ifr.Form(2, u"Start", [&] {
    Byte(u"Here", 1);
    ifr.OneOf({u"Language", u"", language.At(0)}, {{u"First", 0}}, IfrType::kUint16);
    ifr.Goto({u"On"}, {.formId = 3});
  });
  ifr.Form(3, u"Linked", [&] { Byte(u"There", 2), ifr.Goto({u"Back"}, {.formId = 2}); });
  forms.Open();
  const auto storedLanguage = StoredVariable(variables::kLanguage);
  const auto setAll = [&](uint64_t value) {
    Set(u"Apart", value), Set(u"Here", value), Set(u"There", value);
  };

  setAll(5);
  ASSERT_EQ(SubmitPageValues(forms.Page(2).number), EFI_SUCCESS);
  EXPECT_EQ(LoadLittleEndian(forms.Stored()), 0x050500u);
  EXPECT_EQ(ValueOf(u"Apart"), 5u);
  EXPECT_EQ(StoredVariable(variables::kLanguage), storedLanguage);

  setAll(6);
  ASSERT_EQ(DiscardPageValues(forms.Page(2).number), EFI_SUCCESS);
  EXPECT_THAT((std::vector{ValueOf(u"Apart"), ValueOf(u"Here"), ValueOf(u"There")}), ElementsAre(6, 5, 5));
}

TEST_F(DriverCallTest, ARefreshTakesANewValueAndAsksTheDriverOnlyWhenThereIsNone) {
  LoadForm([&] { Byte(u"Live", 5, kCallback); });
  int retrieves = 0;
  forms.onCallback = [&](Call& call) {
    return retrieves += call.action == BrowserAction::kRetrieve, EFI_SUCCESS;
  };
  forms.Store(5, {77});
  gValuesChanged = false;
  for (const int expected : {0, 1}) {
    ASSERT_EQ(RefreshControlValue(forms.Control(u"Live")), EFI_SUCCESS);
    EXPECT_EQ(ValueOf(u"Live"), 77u);
    EXPECT_EQ(retrieves, expected);
  }
  EXPECT_FALSE(gValuesChanged);
}

TEST_F(DriverCallTest, AStoredDateKeepsTheFieldsThatAreOutOfRange) {
  forms.Store(0, {0, 0, 6, 99});
  LoadForm([&] { ifr.Date({u"Date", u"", forms.store.At(0)}, efi::IfrClockStorage::kVarStore); });
  ASSERT_EQ(WriteDateTimeQuestion(forms.Control(u"Date"), {.year = 2031, .month = 13, .day = 32}),
            EFI_SUCCESS);
  efi::Time time{};
  ASSERT_EQ(ReadDateTimeQuestion(forms.Control(u"Date"), time), EFI_SUCCESS);
  EXPECT_EQ(Format("%d-%d-%d", time.year, time.month, time.day), "2031-6-1");
}

TEST_F(DriverCallTest, APackageOfManyLanguagesIsReadInItsLastOne) {
  LoadForm([&] { Byte(u"Probe", 0); });
  const efi::HiiHandle package = forms.hiiHandle();
  auto* strings = efi::Locate<efi::HiiString>();
  uint16_t id = 0;
  std::string last;
  for (int index = 0; index < 40; ++index) {
    last = Format("x%d-LONGER", index);
    ASSERT_EQ(strings->NewString(strings, package, &id, last.c_str(), nullptr, u"text", nullptr),
              EFI_SUCCESS);
  }
  EXPECT_TRUE(GetSupportedLanguages(package).ends_with(";" + last));
  std::u16string text;
  ASSERT_EQ(GetStringForLanguage(package, id, last, text), EFI_SUCCESS);
  EXPECT_EQ(text, u"text");
}

TEST(HiiLanguagesTest, AFullMatchBeatsARelatedLanguage) {
  const std::tuple<const char*, const char*, const char*> kCases[] = {
      {"fr-FR;en-GB", "en-US", "en-GB"}, {"en-GB;en-US", "en-US", "en-US"}, {"en-US;fr-FR", "en", "en-US"},
      {"en;fr", "en-US", "en"},          {"fr-FR;ja-JP", "de-DE", "fr-FR"},
  };
  for (const auto& [supported, wanted, expected] : kCases) {
    EXPECT_EQ(MatchSupportedLanguage(supported, {wanted, supported}), expected);
  }
}

}  // namespace
}  // namespace zentor
