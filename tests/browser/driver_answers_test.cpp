// What a driver's ExtractConfig answers, read as the text format allows it to be written: the range asked
// for may come in several blocks, in any order, each under a header of its own, with small letters, without
// leading zeros, wider than asked, and followed by the driver's defaults. An answer of EFI_SUCCESS that does
// not say what the range holds is a store that cannot be read: nothing is shown of it, and F10 leaves it be.
#include <functional>

#include "base/config_string.h"
#include "base/format.h"
#include "base/scoped_value.h"
#include "base/text.h"
#include "board/form_driver.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/hii.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

constexpr efi::VariableName kLedger{u"Ledger", "3C8B1D52-7E4A-4F19-B6D0-2A5E9C7F1B31"_guid};
constexpr efi::Guid kOtherStore = "3C8B1D52-7E4A-4F19-B6D0-2A5E9C7F1B32"_guid;
constexpr size_t kLedgerSize = 0x40, kHalf = 0x20;
constexpr uint8_t kDefault = 9;
constexpr std::u16string_view kUnreadable = u"Cannot be read";

// Three questions: the first byte, the first of the second half, and the last.
class LedgerDriver : public board::FormDriver {
 public:
  void PublishForms(bool refreshLast = false) {
    board::IfrBuilder ifr({.guid = kLedger.vendor, .title = u"Ledger", .help = u""});
    const board::VarStore store = ifr.BufferStore(1, kLedger.vendor, "Ledger", kLedgerSize);
    ifr.Form(1, u"Ledger", [&] {
      ifr.Numeric({u"First", u"", store.At(0)}, {.maximum = 255, .standard = kDefault});
      ifr.Numeric({u"Middle", u"", store.At(kHalf)}, {.maximum = 255, .standard = kDefault});
      ifr.Numeric({u"Last", u"", store.At(kLedgerSize - 1), 0, 0,
                   [&] {
                     if (refreshLast) ifr.Refresh(1);
                   }},
                  {.maximum = 255, .standard = kDefault});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }
};

LedgerDriver gLedger;

// The last byte of each half is 0, so that each half's number has leading zeros.
Bytes StoredLedger() {
  Bytes value(kLedgerSize, std::byte{0x1E});
  value[0] = std::byte{1};
  value[kHalf - 1] = std::byte{0};
  value[kHalf] = std::byte{2};
  value[kLedgerSize - 1] = std::byte{0};
  return value;
}

struct Answer {
  std::u16string header;  // "GUID=..&NAME=..&PATH=.." of the store
  Bytes value;            // what the store holds

  std::u16string Block(size_t offset, size_t width) const {
    return BuildConfigRange(offset, width) + u"&VALUE=" +
           EncodeConfigBlock(ByteSpan(value).subspan(offset, width));
  }
  std::u16string Half(size_t which) const { return Block(which * kHalf, kHalf); }
  std::u16string Whole() const { return Block(0, kLedgerSize); }
  std::u16string OtherHeader() const {
    return BuildConfigStoreName(kOtherStore, kLedger.name) + header.substr(header.find(u"&PATH="));
  }
};

// The hex digits of each value in the other case; the keys stay as they are.
std::u16string OtherCase(std::u16string text) {
  bool inValue = false;
  for (char16_t& c : text) {
    if (c == u'=' || c == u'&') inValue = c == u'=';
    if (!inValue) continue;
    if (c >= u'A' && c <= u'F') {
      c = static_cast<char16_t>(c - u'A' + u'a');
    } else if (c >= u'a' && c <= u'f') {
      c = static_cast<char16_t>(c - u'a' + u'A');
    }
  }
  return text;
}

// A block's number without the zeros it begins with.
std::u16string WithoutLeadingZeros(std::u16string block) {
  const size_t digits = block.find(u"&VALUE=") + 7;
  while (block[digits] == u'0') block.erase(digits, 1);
  return block;
}

struct Row {
  const char* name;
  std::function<std::u16string(const Answer&)> answer;
  bool readable = true;
};

const Row kRows[] = {
    {"TwoBlocks", [](const Answer& a) { return a.header + a.Half(0) + a.Half(1); }},
    {"TwoBlocksTheSecondFirst", [](const Answer& a) { return a.header + a.Half(1) + a.Half(0); }},
    {"AHeaderOnEachBlock",
     [](const Answer& a) { return a.header + a.Half(1) + u"&" + a.header + a.Half(0); }},
    {"SmallLetters", [](const Answer& a) { return OtherCase(a.header) + a.Half(0) + OtherCase(a.Half(1)); }},
    {"NoLeadingZeros",
     [](const Answer& a) {
       return a.header + WithoutLeadingZeros(a.Half(0)) + WithoutLeadingZeros(a.Half(1));
     }},
    {"LeadingZerosBeyondTheWidth",
     [](const Answer& a) {
       std::u16string whole = a.Whole();
       return a.header + whole.insert(whole.find(u"&VALUE=") + 7, u"0000");
     }},
    {"ABlockWiderThanAsked",
     [](const Answer& a) {
       return a.header + a.Half(0) + BuildConfigRange(kHalf, 2 * kHalf) + u"&VALUE=" +
              std::u16string(2 * kHalf, u'E') + EncodeConfigBlock(ByteSpan(a.value).subspan(kHalf));
     }},
    {"TheDefaultsBehind",
     [](const Answer& a) {
       return a.header + a.Whole() + u"&" + a.header + u"&ALTCFG=0000" + BuildConfigRange(0, kLedgerSize) +
              u"&VALUE=" + std::u16string(2 * kLedgerSize, u'9');
     }},
    {"ANonHexDigit",
     [](const Answer& a) {
       std::u16string whole = a.Whole();
       whole.back() = u'G';
       return a.header + whole;
     },
     false},
    {"NoValue", [](const Answer& a) { return a.header + BuildConfigRange(0, kLedgerSize); }, false},
    {"AnEmptyValue", [](const Answer& a) { return a.header + BuildConfigRange(0, kLedgerSize) + u"&VALUE="; },
     false},
    {"AHalfLeftOut", [](const Answer& a) { return a.header + a.Half(0); }, false},
    {"AHalfOfAnotherStore",
     [](const Answer& a) { return a.header + a.Half(0) + u"&" + a.OtherHeader() + a.Half(1); }, false},
    {"NoHeader", [](const Answer& a) { return a.Whole().substr(1); }, false},
    {"Nothing", [](const Answer&) { return std::u16string(); }, false},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class DriverAnswersTest : public SetupTest, public testing::WithParamInterface<Row> {};

const Row* gRow = nullptr;
bool gAnswersEveryRequest = false;  // else only those for the whole store
decltype(efi::HiiConfigRouting::ExtractConfig) gExtract = nullptr;

// Routing hands the driver's answer on as it is; this one rewrites the ledger's, for the whole store.
Status EFIAPI ExtractRewritten(efi::HiiConfigRouting* self, const char16_t* request,
                               const char16_t** progress, char16_t** results) {
  const Status status = gExtract(self, request, progress, results);
  const std::u16string_view asked = TextOrEmpty(request);
  const bool ledger = asked.starts_with(BuildConfigStoreName(kLedger.vendor, kLedger.name) + u"&") &&
                      (gAnswersEveryRequest || asked.ends_with(BuildConfigRange(0, kLedgerSize)));
  if (Failed(status) || !ledger) return status;
  const efi::PoolPtr<char16_t[]> answer(*results);
  const std::u16string_view text = TextOrEmpty(answer.get());
  const Bytes value = StoredVariable(kLedger).value();
  *results = efi::PoolCopy(gRow->answer({std::u16string(text.substr(0, text.find(u"&OFFSET="))), value}));
  return EFI_SUCCESS;
}

TEST_P(DriverAnswersTest, ThePageShowsWhatTheAnswerSaysAndF10KeepsTheRest) {
  const Row& row = GetParam();
  machine.InstallBoard();
  ASSERT_EQ(efi::WriteVariable(kLedger, efi::kNvBs, StoredLedger()), EFI_SUCCESS);
  gLedger.PublishForms();
  gRow = &row;
  auto* routing = efi::Locate<efi::HiiConfigRouting>();
  ASSERT_NE(routing, nullptr);
  gExtract = routing->ExtractConfig;
  const ScopedValue rewriting(routing->ExtractConfig, ExtractRewritten);

  EnterSetup();
  Open({u"Advanced", u"Ledger"});
  Bytes saved = StoredLedger();
  if (row.readable) {
    EXPECT_EQ(ValueOf(u"First"), u"1");
    EXPECT_EQ(ValueOf(u"Middle"), u"2");
    EXPECT_EQ(ValueOf(u"Last"), u"0");
    Enter(u"First", u"7");
    Enter(u"Last", u"5");
    saved.front() = std::byte{7};
    saved.back() = std::byte{5};
  } else {
    EXPECT_THAT((std::vector{ValueOf(u"First"), ValueOf(u"Middle"), ValueOf(u"Last")}),
                testing::Each(std::u16string(kUnreadable)));
  }
  SaveAndReset();
  EXPECT_EQ(StoredVariable(kLedger), saved);
}

INSTANTIATE_TEST_SUITE_P(Answers, DriverAnswersTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

// A question that is read again every second takes its own bytes from an answer of the whole store.
TEST_F(SetupTest, ARefreshedQuestionTakesItsBytesFromAWiderAnswer) {
  machine.InstallBoard();
  ASSERT_EQ(efi::WriteVariable(kLedger, efi::kNvBs, StoredLedger()), EFI_SUCCESS);
  gLedger.PublishForms(true);
  const Row whole{"Whole", [](const Answer& a) { return a.header + a.Whole(); }};
  gRow = &whole;
  const ScopedValue everyRequest(gAnswersEveryRequest, true);
  auto* routing = efi::Locate<efi::HiiConfigRouting>();
  ASSERT_NE(routing, nullptr);
  gExtract = routing->ExtractConfig;
  const ScopedValue rewriting(routing->ExtractConfig, ExtractRewritten);

  EnterSetup();
  Open({u"Advanced", u"Ledger"});
  EXPECT_EQ(ValueOf(u"Last"), u"0");
  Bytes changed = StoredLedger();
  changed.back() = std::byte{6};
  ASSERT_EQ(efi::WriteVariable(kLedger, efi::kNvBs, changed), EFI_SUCCESS);
  machine.RunFor(efi::Seconds(2));
  Settle();
  EXPECT_EQ(ValueOf(u"Last"), u"6");
  EXPECT_EQ(ValueOf(u"First"), u"1");
}

// A name/value store's driver keeps each value's text under its name, and answers with that text.
constexpr efi::Guid kNamedLedger = "3C8B1D52-7E4A-4F19-B6D0-2A5E9C7F1B33"_guid;

class NamedLedgerDriver : public board::FormDriver {
 public:
  void PublishForms() {
    board::IfrBuilder ifr({.guid = kNamedLedger, .title = u"Named Ledger", .help = u""});
    const board::VarStore store = ifr.NameValueStore(1, kNamedLedger);
    ifr.Form(1, u"Named Ledger", [&] {
      ifr.Numeric({u"Span", u"", ifr.Named(store, u"Span")},
                  {.maximum = 0xFFFF, .standard = kDefault, .type = efi::IfrType::kUint16});
      ifr.String({u"Label", u"", ifr.Named(store, u"Label")}, 0, 6);
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }
};

NamedLedgerDriver gNamedLedger;

Bytes TextBytes(std::u16string_view text) {
  const std::u16string value(text);
  return ToBytes(std::as_bytes(std::span(value.c_str(), value.size() + 1)));
}

struct NamedRow {
  const char* name;
  const char16_t* question;  // and the value's name
  std::u16string answered;   // the value's text in the answer
  // What the page shows, and what F10 stores once the user has typed `entered` there. None: "Cannot be
  // read", and the store keeps its text.
  const char16_t* shown = nullptr;
  const char16_t* entered = nullptr;
  const char16_t* stored = nullptr;
};

void PrintTo(const NamedRow& row, std::ostream* out) { *out << row.name; }

class NamedAnswersTest : public SetupTest, public testing::WithParamInterface<NamedRow> {};

TEST_P(NamedAnswersTest, ThePageShowsWhatTheAnswerSaysAndF10KeepsTheRest) {
  const NamedRow& row = GetParam();
  machine.InstallBoard();
  const efi::VariableName value{row.question, kNamedLedger};
  ASSERT_EQ(efi::WriteVariable(value, efi::kNvBs, TextBytes(row.answered)), EFI_SUCCESS);
  gNamedLedger.PublishForms();
  EnterSetup();
  Open({u"Advanced", u"Named Ledger"});
  EXPECT_EQ(ValueOf(row.question), row.shown ? row.shown : kUnreadable);
  if (row.shown) Enter(row.question, row.entered);
  SaveAndReset();
  EXPECT_EQ(StoredVariable(value), TextBytes(row.shown ? row.stored : row.answered));
}

const NamedRow kNamedRows[] = {
    {"SmallLetters", u"Span", u"1ff", u"511", u"7", u"0007"},
    {"LeadingZerosBeyondTheWidth", u"Span", u"0001FF", u"511", u"7", u"0007"},
    {"ANonHexDigit", u"Span", u"03G4"},
    {"MoreDigitsThanTheWidthHolds", u"Span", u"101FF"},
    {"AnEmptyValue", u"Span", u""},
    {"AText", u"Label", u"00410062", u"Ab", u"xy", u"00780079"},
    {"ATextCutInsideACharacter", u"Label", u"0041004"},
    {"ATextLongerThanItsQuestion", u"Label", std::u16string(9 * 4, u'7')},
};

INSTANTIATE_TEST_SUITE_P(Answers, NamedAnswersTest, testing::ValuesIn(kNamedRows),
                         [](const testing::TestParamInfo<NamedRow>& info) { return info.param.name; });

// The value's name under a header of another store, or in the driver's defaults only, says nothing of what
// this store holds.
struct NamedSectionRow {
  const char* name;
  std::function<std::u16string(std::u16string_view own, std::u16string_view other)> answer;
  const char16_t* shown = nullptr;  // none: "Cannot be read"
};

void PrintTo(const NamedSectionRow& row, std::ostream* out) { *out << row.name; }

class NamedSectionsTest : public SetupTest, public testing::WithParamInterface<NamedSectionRow> {};

const NamedSectionRow* gNamedRow = nullptr;
decltype(efi::HiiConfigAccess::ExtractConfig) gNamedExtract = nullptr;

// `own` is the driver's answer: its header and "&Span=..".
Status EFIAPI ExtractInSections(efi::HiiConfigAccess* self, const char16_t* request,
                                const char16_t** progress, char16_t** results) {
  const Status status = gNamedExtract(self, request, progress, results);
  if (Failed(status)) return status;
  const efi::PoolPtr<char16_t[]> answer(*results);
  const std::u16string own(TextOrEmpty(answer.get()));
  const std::u16string other = BuildConfigStoreName(kOtherStore, u"") + own.substr(own.find(u"&PATH="));
  *results = efi::PoolCopy(gNamedRow->answer(own, other.substr(0, other.find(u"&Span="))));
  return EFI_SUCCESS;
}

TEST_P(NamedSectionsTest, OnlyTheStoresOwnValueIsShownAndSaved) {
  machine.InstallBoard();
  const efi::VariableName span{u"Span", kNamedLedger};
  ASSERT_EQ(efi::WriteVariable(span, efi::kNvBs, TextBytes(u"0102")), EFI_SUCCESS);
  gNamedLedger.PublishForms();
  gNamedRow = &GetParam();
  efi::Handle driver = nullptr;
  auto* database = efi::Locate<efi::HiiDatabase>();
  ASSERT_NE(database, nullptr);
  ASSERT_EQ(database->GetPackageListHandle(database, gNamedLedger.hiiHandle(), &driver), EFI_SUCCESS);
  auto* access = efi::Open<efi::HiiConfigAccess>(driver);
  ASSERT_NE(access, nullptr);
  gNamedExtract = access->ExtractConfig;
  const ScopedValue inSections(access->ExtractConfig, ExtractInSections);

  EnterSetup();
  Open({u"Advanced", u"Named Ledger"});
  EXPECT_EQ(ValueOf(u"Span"), GetParam().shown ? GetParam().shown : kUnreadable);
  SaveAndReset();
  EXPECT_EQ(StoredVariable(span), TextBytes(u"0102"));
}

const NamedSectionRow kNamedSectionRows[] = {
    {"AnotherStoreFirst",
     [](std::u16string_view own, std::u16string_view other) {
       return std::u16string(other) + u"&Span=0005&" + std::u16string(own);
     },
     u"258"},
    {"OnlyInTheDefaults",
     [](std::u16string_view own, std::u16string_view) {
       const std::u16string header(own.substr(0, own.find(u"&Span=")));
       return header + u"&" + header + u"&ALTCFG=0000&Span=0009";
     }},
};

INSTANTIATE_TEST_SUITE_P(Answers, NamedSectionsTest, testing::ValuesIn(kNamedSectionRows),
                         [](const testing::TestParamInfo<NamedSectionRow>& info) { return info.param.name; });

}  // namespace
}  // namespace zentor
