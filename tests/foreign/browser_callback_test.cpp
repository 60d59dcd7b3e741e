// BrowserCallback as drivers written for any form browser call it: the variable they name, or none, from
// callbacks of questions with and without a variable of their own.
#include "base/config_string.h"
#include "base/format.h"
#include "base/text.h"
#include "efi/handles.h"
#include "efi/variables.h"
#include "engine/config_callbacks.h"
#include "engine/config_routing.h"
#include "tests/engine/ifr/form_test.h"
#include "tests/support/setup_test.h"
#include "tests/support/test_forms.h"

namespace zentor {
namespace {

constexpr uint8_t kCallback = efi::kIfrQuestionCallback;
constexpr size_t kRoomy = 512;

struct Answer {
  Status status;
  size_t size;
  std::string results;
};

Answer Read(const Guid* guid, const char16_t* name, size_t size = kRoomy) {
  auto* browser = efi::Locate<efi::FormBrowser2>();
  std::u16string results(kRoomy, u'\0');
  const Status status = browser->BrowserCallback(browser, &size, results.data(), true, guid, name);
  return {status, size, Narrow(results.c_str())};
}

Status Write(std::u16string config, const Guid* guid = nullptr, const char16_t* name = nullptr) {
  auto* browser = efi::Locate<efi::FormBrowser2>();
  size_t size = (config.size() + 1) * sizeof(char16_t);
  return browser->BrowserCallback(browser, &size, config.data(), false, guid, name);
}

std::string Block(std::initializer_list<uint8_t> bytes) {
  return "OFFSET=0&WIDTH=" + Narrow(Format(u"%x", bytes.size())) +
         "&VALUE=" + Narrow(EncodeConfigBlock(BytesFrom(bytes)));
}

class BrowserCallbackTest : public FormTest {
 protected:
  BrowserCallbackTest() {
    forms.Store(0, {0x11, 0x22});
    const board::VarStore second = ifr.BufferStore(2, kTestFormSet, "Second", 2);
    EXPECT_EQ(efi::WriteVariable({second.name, second.guid}, efi::kNvBs, BytesFrom({0xA1, 0xA2})),
              EFI_SUCCESS);
    LoadForm([&] {
      ifr.Numeric({u"Own", u"", second.At(0), kCallback}, {.maximum = 0xFFFF, .type = IfrType::kUint16});
      ifr.Goto({.prompt = u"Onward", .flags = kCallback}, {.formId = 1});
    });
  }

  // Runs `code` as the driver, inside the callback of the question; a callback that never comes fails.
  void Inside(std::u16string_view prompt, const std::function<void()>& code,
              CallbackKind kind = CallbackKind::kChange) {
    bool ran = false;
    forms.onCallback = [&](board::FormDriver::Call&) { return ran = true, code(), EFI_SUCCESS; };
    IgnoreError(InvokeConfigCallback(forms.Control(prompt), kind));
    forms.onCallback = nullptr;
    EXPECT_TRUE(ran) << "the driver was never called for " << Narrow(prompt);
  }
};

TEST_F(BrowserCallbackTest, ReadsTheNamedVariableOrTheFormSetsOwn) {
  // The first store holds 64 bytes, of which the text shows the last first.
  const std::string first = "OFFSET=0&WIDTH=40&VALUE=" + std::string(124, '0') + "2211";
  const std::string second = Block({0xA1, 0xA2});
  struct Case {
    const char* what;
    const char16_t* question;
    const Guid* guid;
    const char16_t* name;
    size_t size;
    Status status;
    std::string results;
  };
  const Case kCases[] = {
      {"a GUID and a name", u"Onward", &kTestFormSet, u"Second", kRoomy, EFI_SUCCESS, second},
      {"no GUID or name, for a question stored in the second", u"Own", nullptr, nullptr, kRoomy, EFI_SUCCESS,
       second},
      {"no GUID or name, for a question without a variable", u"Onward", nullptr, nullptr, kRoomy, EFI_SUCCESS,
       first},
      {"a name that is not there", u"Onward", &kTestFormSet, u"Missing", kRoomy, EFI_NOT_FOUND, ""},
      {"a GUID without a name", u"Onward", &kTestFormSet, nullptr, kRoomy, EFI_NOT_FOUND, ""},
      {"a buffer too small", u"Onward", &kTestFormSet, u"Second", 4, EFI_BUFFER_TOO_SMALL, ""},
  };
  for (const Case& c : kCases) {
    Inside(c.question, [&] {
      const Answer answer = Read(c.guid, c.name, c.size);
      EXPECT_EQ(answer.status, c.status) << c.what;
      EXPECT_EQ(answer.results, c.results) << c.what;
      if (c.status == EFI_BUFFER_TOO_SMALL) EXPECT_EQ(answer.size, (second.size() + 1) * 2) << c.what;
    });
  }
  EXPECT_EQ(Read(&kTestFormSet, u"Second").status, EFI_UNSUPPORTED) << "outside any call, with no page shown";
}

TEST_F(BrowserCallbackTest, AWriteWithoutANameReachesTheFormSetsOwnVariableAndNoOther) {
  const auto first = FindVariableByName({u"Test", kTestFormSet});
  ASSERT_TRUE(first);
  const Bytes engineSetup = GetCachedVariableCopy(0);
  Inside(u"Onward", [&] { EXPECT_EQ(Write(u"OFFSET=1&WIDTH=1&VALUE=99"), EFI_SUCCESS); });
  EXPECT_EQ(GetCachedVariableCopy(*first).at(1), std::byte{0x99});
  EXPECT_TRUE(GetCachedVariableCopy(0) == engineSetup) << "the engine's own variable is left alone";
  EXPECT_EQ(forms.Stored()[1], std::byte{0x22}) << "only the browser's copy changes";

  Inside(u"Own", [&] { EXPECT_EQ(Write(u"OFFSET=0&WIDTH=2&VALUE=0102"), EFI_SUCCESS); });
  EXPECT_EQ(ValueOf(u"Own"), 0x0102u);
}

TEST_F(BrowserCallbackTest, BeforeTheValuesAreLoadedTheStoredOnesAreRead) {
  gValueCache.clear();
  Inside(
      u"Own",
      [&] {
        EXPECT_EQ(Read(nullptr, nullptr).results, Block({0xA1, 0xA2}));
      },
      CallbackKind::kFormOpen);
}

class BrowsedFormSetTest : public SetupTest {};

TEST_F(BrowsedFormSetTest, ADriverReachesItsValuesWhileItsFormIsShown) {
  TestForms forms;
  forms.Store(0, {0x33});
  forms.ifr.Form(1, u"Test Forms", [&] {
    forms.ifr.Numeric({u"Level", u"", forms.store.At(0)}, {.maximum = 255});
  });
  ASSERT_EQ(forms.Publish(forms.ifr), EFI_SUCCESS);
  EnterSetup();
  Open({u"Advanced", u"Test Forms"});
  EXPECT_EQ(Read(&kTestFormSet, u"Test").results.substr(0, 15), "OFFSET=0&WIDTH=");
  EXPECT_EQ(Write(u"OFFSET=0&WIDTH=1&VALUE=44"), EFI_SUCCESS);
  EXPECT_EQ(GetControlNumber(forms.Control(u"Level")), 0x44u);
}

}  // namespace
}  // namespace zentor
