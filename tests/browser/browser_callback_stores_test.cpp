// BrowserCallback on every kind of store that a form set declares, as a driver calls it from its callbacks:
// an EFI variable and a name/value store answer from the same cache as their pages, in the configuration
// text of their kind.
#include "base/text.h"
#include "efi/handles.h"
#include "efi/variables.h"
#include "engine/config_callbacks.h"
#include "engine/config_routing.h"
#include "engine/save.h"
#include "sim/variables.h"
#include "tests/engine/ifr/form_test.h"
#include "tests/support/engine_test.h"

namespace zentor {
namespace {

constexpr Guid kEfiGuid = "0A1B2C3D-2222-4222-8333-444455556666"_guid;
constexpr Guid kNamedGuid = "0A1B2C3D-3333-4222-8333-444455556666"_guid;
constexpr uint8_t kCallback = efi::kIfrQuestionCallback;
constexpr size_t kRoomy = 512;

struct Answer {
  Status status = EFI_ABORTED;
  std::string results;
};

// The size goes in as bytes, 1024 for the 512 characters, and `true` asks for a read. With neither
// `guid` nor `name`, the store is that of the question whose callback is running, so such a call
// belongs inside Inside.
Answer Read(const Guid* guid, const char16_t* name) {
  auto* browser = efi::Locate<efi::FormBrowser2>();
  std::u16string results(kRoomy, u'\0');
  size_t size = results.size() * sizeof(char16_t);
  const Status status = browser->BrowserCallback(browser, &size, results.data(), true, guid, name);
  return {status, Narrow(results.c_str())};
}

// The size counts the terminator: "Speed=0005" is 10 characters and goes in as 22 bytes. `config`
// is taken by value because the call wants a buffer that it may write to.
Status Write(const Guid* guid, const char16_t* name, std::u16string config) {
  auto* browser = efi::Locate<efi::FormBrowser2>();
  size_t size = (config.size() + 1) * sizeof(char16_t);
  return browser->BrowserCallback(browser, &size, config.data(), false, guid, name);
}

// A name/value store's driver keeps each value's text under its name.
void StoreNamed(const char16_t* name, std::u16string_view text) {
  // The copy guarantees a terminator behind the text, which a view does not; size() + 1 stores it
  // along.
  const std::u16string value(text);
  ASSERT_EQ(efi::WriteVariable({name, kNamedGuid}, efi::kNvBs,
                               std::as_bytes(std::span(value.c_str(), value.size() + 1))),
            EFI_SUCCESS);
}

// One form over two stores, each with a question that has a callback and one that has none. Onward
// belongs to no store, so code that runs in its callback has to name the store it means.
class BrowserCallbackStoresTest : public FormTest {
 protected:
  BrowserCallbackStoresTest() {
    // The stores are filled before LoadForm, so that the pages start from these values: Low 0x12,
    // High 0x34, Speed 0x0ABC, and Host "z", as a text takes four hex digits for each character.
    EXPECT_EQ(efi::WriteVariable({u"Efi", kEfiGuid}, efi::kNvBsRt, BytesFrom({0x12, 0x34})), EFI_SUCCESS);
    StoreNamed(u"Speed", u"0ABC");
    StoreNamed(u"Host", u"007A");
    const board::VarStore efiStore = ifr.EfiStore(2, kEfiGuid, "Efi", 2, efi::kNvBsRt);
    const board::VarStore named = ifr.NameValueStore(3, kNamedGuid);
    LoadForm([&] {
      ifr.Numeric({u"Low", u"", efiStore.At(0), kCallback}, {.maximum = 255});
      ifr.Numeric({u"High", u"", efiStore.At(1)}, {.maximum = 255});
      ifr.Numeric({u"Speed", u"", ifr.Named(named, u"Speed"), kCallback},
                  {.maximum = 0xFFFF, .type = IfrType::kUint16});
      ifr.String({u"Host", u"", ifr.Named(named, u"Host")}, 0, 8);
      ifr.Goto({.prompt = u"Onward", .flags = kCallback}, {.formId = 1});
    });
  }

  // Runs `code` as the driver, inside the CHANGING callback of the question.
  void Inside(std::u16string_view prompt, const std::function<void()>& code) {
    bool ran = false;
    // The handler holds references to `ran` and `code`, so it is taken off again below, before
    // they go out of scope.
    forms.onCallback = [&](board::FormDriver::Call&) { return ran = true, code(), EFI_SUCCESS; };
    SaveControlOldValue(&forms.Control(prompt));
    IgnoreError(InvokeConfigCallback(forms.Control(prompt), CallbackKind::kChange));
    forms.onCallback = nullptr;
    // Without this check, a callback that never came would skip the expectations in `code` and the
    // test would still pass.
    ASSERT_TRUE(ran) << "no callback for " << Narrow(prompt);
  }
};

TEST_F(BrowserCallbackStoresTest, EveryKindOfStoreIsReadInTheTextOfItsKind) {
  // A block's value is one number with the highest byte first, so the stored bytes 12 34 read as
  // 3412.
  const std::string efiBlock = "OFFSET=0&WIDTH=2&VALUE=3412";
  const std::string pairs = "Speed=0ABC&Host=007A";
  struct Case {
    const char* what;
    const char16_t* question;
    const Guid* guid;
    const char16_t* name;
    std::string results;
  };
  const Case kCases[] = {
      {"an EFI variable by its name", u"Onward", &kEfiGuid, u"Efi", efiBlock},
      {"no GUID or name, for a question in the EFI variable", u"Low", nullptr, nullptr, efiBlock},
      {"a name/value store by its GUID", u"Onward", &kNamedGuid, nullptr, pairs},
      {"no GUID or name, for a question in the name/value store", u"Speed", nullptr, nullptr, pairs},
  };
  for (const Case& c : kCases) {
    Inside(c.question, [&] {
      const Answer answer = Read(c.guid, c.name);
      EXPECT_EQ(answer.status, EFI_SUCCESS) << c.what;
      EXPECT_EQ(answer.results, c.results) << c.what;
    });
  }

  // These changes are on the page only and are not saved. The reads below must still show them:
  // 0x12 as the four digits of a 16-bit number, and High's 0x56 ahead of Low's 0x12.
  Set(u"Speed", 0x12);
  Set(u"High", 0x56);
  Inside(u"Onward", [&] {
    EXPECT_EQ(Read(&kNamedGuid, nullptr).results, "Speed=0012&Host=007A") << "what the page holds";
    EXPECT_EQ(Read(&kEfiGuid, u"Efi").results, "OFFSET=0&WIDTH=2&VALUE=5612");
  });
}

TEST_F(BrowserCallbackStoresTest, WritesReachThePagesAndTheSaveOfEveryKindOfStore) {
  struct Case {
    const char* what;
    const char16_t* question;
    const Guid* guid;
    const char16_t* name;
    const char16_t* config;
    Status status;
  };
  // The rows run in order on the same pages, so a later one could spoil what an earlier one wrote.
  // Speed=0007 stands ahead of the unknown Lane: a write applied pair by pair would leave 7 where
  // 5 is expected.
  const Case kCases[] = {
      {"one byte of an EFI variable", u"Onward", &kEfiGuid, u"Efi", u"OFFSET=1&WIDTH=1&VALUE=56",
       EFI_SUCCESS},
      {"a number by its name", u"Onward", &kNamedGuid, nullptr, u"Speed=0005", EFI_SUCCESS},
      {"a text by its name, without a GUID", u"Speed", nullptr, nullptr, u"Host=00790078", EFI_SUCCESS},
      {"a name the store does not have, with one it has", u"Speed", nullptr, nullptr, u"Speed=0007&Lane=0001",
       EFI_NOT_FOUND},
      {"a pair without a value", u"Onward", &kNamedGuid, nullptr, u"Speed", EFI_INVALID_PARAMETER},
  };
  for (const Case& c : kCases) {
    Inside(c.question, [&] { EXPECT_EQ(Write(c.guid, c.name, c.config), c.status) << c.what; });
  }
  EXPECT_EQ(ValueOf(u"Low"), 0x12u);
  EXPECT_EQ(ValueOf(u"High"), 0x56u);
  EXPECT_EQ(ValueOf(u"Speed"), 5u) << "a refused write changes nothing";
  // Unlike a block's value, a text keeps its order: 0079 is 'y' and 0078 is 'x'.
  EXPECT_EQ(GetControlText(forms.Control(u"Host")), u"yx");
  EXPECT_EQ(StoredVariable({u"Efi", kEfiGuid}).value_or(Bytes()), BytesFrom({0x12, 0x34}))
      << "only the browser's copy";

  ASSERT_EQ(SaveChangesNow(), EFI_SUCCESS);
  EXPECT_EQ(StoredVariable({u"Efi", kEfiGuid}).value_or(Bytes()), BytesFrom({0x12, 0x56}));
  // Reads the stores afresh, so that the two values below come from what the save wrote and not
  // from the pages as they were.
  ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  EXPECT_EQ(ValueOf(u"Speed"), 5u);
  EXPECT_EQ(GetControlText(forms.Control(u"Host")), u"yx");
}

// A write is a <ConfigResp> without its header: whole blocks of OFFSET, WIDTH and VALUE one after the other,
// or pairs of a name and its value. What the browser does not understand of one is not left out: the write is
// refused whole.
TEST_F(BrowserCallbackStoresTest, AWriteThatIsNotAllUnderstoodChangesNothing) {
  struct Case {
    const char* what;
    const Guid* guid;
    const char16_t* name;
    std::u16string config;
    Status status;
  };
  std::u16string header;
  // The header is asked for, not spelt out, so that it matches the one the browser expects for
  // this store.
  ASSERT_EQ(GetVariableConfigHeader(gVariableList[*FindVariableByName({u"Efi", kEfiGuid})], header),
            EFI_SUCCESS);
  // Digits are counted, not weighed: 01234 would fit 16 bits as a value but has five digits where
  // four are allowed. The cut text has 11 digits, two characters and three digits over, and the
  // long one has nine characters for a question that takes eight.
  const Case kCases[] = {
      // What the grammar allows reaches the page; nothing after it does.
      {"two blocks in small letters, one with fewer digits than its width", &kEfiGuid, u"Efi",
       u"OFFSET=1&WIDTH=1&VALUE=c&OFFSET=0&WIDTH=1&VALUE=19", EFI_SUCCESS},
      {"a block after the store's header", &kEfiGuid, u"Efi", header + u"&OFFSET=0&WIDTH=1&VALUE=1a",
       EFI_SUCCESS},
      {"a body without its header, each block after its '&'", &kEfiGuid, u"Efi",
       u"&OFFSET=1&WIDTH=1&VALUE=0C", EFI_SUCCESS},
      {"a misspelt key after a whole block", &kEfiGuid, u"Efi",
       u"OFFSET=0&WIDTH=1&VALUE=77&OFSET=1&WIDTH=1&VALUE=88", EFI_INVALID_PARAMETER},
      {"more digits than the width holds", &kEfiGuid, u"Efi", u"OFFSET=0&WIDTH=1&VALUE=0177",
       EFI_INVALID_PARAMETER},
      {"a second value for a block", &kEfiGuid, u"Efi", u"OFFSET=0&WIDTH=1&VALUE=77&VALUE=88",
       EFI_INVALID_PARAMETER},
      {"another store's header after a block", &kEfiGuid, u"Efi",
       u"OFFSET=0&WIDTH=1&VALUE=77&GUID=3d2c1b0a22224222833344445555666", EFI_INVALID_PARAMETER},
      {"a number with more digits than it holds", &kNamedGuid, nullptr, u"Speed=01234",
       EFI_INVALID_PARAMETER},
      {"a whole pair, then a text cut inside a character", &kNamedGuid, nullptr,
       u"Speed=0007&Host=00780079007", EFI_INVALID_PARAMETER},
      {"a text longer than its question", &kNamedGuid, nullptr, u"Host=" + std::u16string(9 * 4, u'7'),
       EFI_INVALID_PARAMETER},
  };
  for (const Case& c : kCases) {
    Inside(u"Onward", [&] { EXPECT_EQ(Write(c.guid, c.name, c.config), c.status) << c.what; });
  }
  // Low became 0x19 and then 0x1A, and High was 0x0C from the first row on. The values 0x77, 0x88
  // and 7 occur in refused writes only, so one of them here would show a write applied in part.
  EXPECT_EQ(ValueOf(u"Low"), 0x1Au);
  EXPECT_EQ(ValueOf(u"High"), 0x0Cu);
  EXPECT_EQ(ValueOf(u"Speed"), 0x0ABCu);
  EXPECT_EQ(GetControlText(forms.Control(u"Host")), u"z");
}

// Each name of a name/value store has a value of its own, which may be the one that could not be read: a
// write that names it and another is refused whole, as the other is not applied without it.
TEST_F(BrowserCallbackStoresTest, AWriteToANameThatCannotBeReadChangesNoOtherName) {
  sim::FailVariableReads([](const efi::VariableName& variable) {
    return variable.name == std::u16string_view(u"Host") ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  // The pages were loaded while Host could still be read. Loading again is what leaves it without
  // a value, and one unreadable name does not make the whole load fail.
  ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  // Speed comes first in the text, so a write that applied each pair as it went would have changed
  // it before it met Host. Which error comes back is left open.
  Inside(u"Onward", [&] { EXPECT_TRUE(Failed(Write(&kNamedGuid, nullptr, u"Speed=0007&Host=0078"))); });
  sim::FailVariableReads(nullptr);
  EXPECT_EQ(ValueOf(u"Speed"), 0x0ABCu);
}

TEST_F(BrowserCallbackStoresTest, AWriteIsReadNoFurtherThanTheSizeThatComesWithIt) {
  struct Case {
    const char* what;
    const Guid* guid;
    const char16_t* name;
    std::u16string buffer;       // all of it is handed over, in a buffer of exactly its length
    std::optional<size_t> size;  // in bytes; all of the buffer when none is given here
    Status status;
  };
  const std::u16string high = u"OFFSET=1&WIDTH=1&VALUE=99";
  // The terminator is part of the string here: 26 characters, 52 bytes. The rows that cut the size
  // short give 50 and 51 bytes, and both are refused.
  const std::u16string terminated = high + u'\0';
  // An empty size means the whole buffer, while 0 is handed over as 0. With a size of 0 the text
  // is read up to its terminator, and refused if there is no text.
  const Case kCases[] = {
      {"a block with no terminator", &kEfiGuid, u"Efi", high, {}, EFI_INVALID_PARAMETER},
      {"a pair with no terminator", &kNamedGuid, nullptr, u"Speed=0099", {}, EFI_INVALID_PARAMETER},
      {"a size that ends before the terminator", &kEfiGuid, u"Efi", terminated,
       (terminated.size() - 1) * sizeof(char16_t), EFI_INVALID_PARAMETER},
      {"a size that ends inside the terminator", &kEfiGuid, u"Efi", terminated,
       terminated.size() * sizeof(char16_t) - 1, EFI_INVALID_PARAMETER},
      {"no text and no size", &kEfiGuid, u"Efi", u"", 0, EFI_INVALID_PARAMETER},
      {"a terminator inside the size, with more after it",
       &kEfiGuid,
       u"Efi",
       u"OFFSET=0&WIDTH=1&VALUE=77" + std::u16string(1, u'\0') + high,
       {},
       EFI_SUCCESS},
      // As drivers commonly write.
      {"no size, with a terminated text", &kNamedGuid, nullptr, u"Speed=0066" + std::u16string(1, u'\0'), 0,
       EFI_SUCCESS},
  };
  auto* browser = efi::Locate<efi::FormBrowser2>();
  for (const Case& c : kCases) {
    // A u16string keeps a terminator behind its text, which would hide a read past the end; a
    // vector holds only the characters given.
    std::vector<char16_t> buffer(c.buffer.begin(), c.buffer.end());
    size_t size = c.size.value_or(buffer.size() * sizeof(char16_t));
    Inside(u"Onward", [&] {
      // An empty buffer goes in as a null pointer, so the row without text also covers null.
      EXPECT_EQ(browser->BrowserCallback(browser, &size, buffer.empty() ? nullptr : buffer.data(), false,
                                         c.guid, c.name),
                c.status)
          << c.what;
    });
  }
  // The text ends at its first terminator: the block before it set Low to 0x77, and the one behind
  // it, for High, was not read though the size covers it.
  EXPECT_EQ(ValueOf(u"Low"), 0x77u);
  EXPECT_EQ(ValueOf(u"High"), 0x34u) << "a refused write changes nothing";
  // From the row with size 0; the unterminated 0099 left no trace.
  EXPECT_EQ(ValueOf(u"Speed"), 0x66u);
}

}  // namespace
}  // namespace zentor
