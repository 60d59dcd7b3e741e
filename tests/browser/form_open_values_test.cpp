// A driver told that its form opens may set the values that the form will show, in two ways: through
// BrowserCallback, where what it reads is what the page shows and what it writes stands, or in its own store,
// which the browser then reads again. The page shows what the driver left, F10 saves what the page shows,
// and the review lists none of it, since the user changed nothing. A question's bytes come whole from one of
// the two ways, and a store that could not be read before FORM_OPEN but can after it is read as any other. A
// store that cannot be read after FORM_OPEN is not shown or saved as what was read before.
#include <limits>
#include <optional>
#include <vector>

#include "base/byte_reader.h"
#include "base/format.h"
#include "board/form_driver.h"
#include "efi/handles.h"
#include "frontend/change_log.h"
#include "sim/variables.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

constexpr efi::VariableName kGauge{u"Gauge", "5E0F2A64-91C3-4B7D-8A12-6C3D4E5F7081"_guid};
constexpr uint8_t kDefaultLevel = 9;
constexpr uint16_t kDefaultRange = 0x0909;
constexpr size_t kLevel = 0, kLimit = 1, kRange = 2, kGaugeSize = 4;

using StoreKind = board::VarStore::Kind;

constexpr int kForGood = std::numeric_limits<int>::max();
constexpr std::u16string_view kUnreadable = u"Cannot be read";

// Two one-byte questions, and a 16-bit one.
Bytes Values(uint8_t level, uint8_t limit, uint16_t range = 0x0304) {
  return {std::byte{level}, std::byte{limit}, std::byte(range & 0xFF), std::byte(range >> 8)};
}

uint16_t RangeIn(const Bytes& values) {
  return static_cast<uint16_t>(LoadLittleEndian(ByteSpan(values).subspan(kRange, 2)));
}

// What the driver does at FORM_OPEN, in this order: it writes its store, reads the browser's copy, and
// writes one byte of that copy, or the range, or the whole copy as read with its limit changed.
struct FormOpenSteps {
  std::optional<Bytes> store;
  std::optional<std::pair<size_t, uint8_t>> browserByte;
  std::optional<uint16_t> browserRange;
  std::optional<uint8_t> wholeCopyLimit;
};

class GaugeDriver : public board::FormDriver {
 public:
  void PublishForms(StoreKind kind) {
    board::IfrBuilder ifr({.guid = kGauge.vendor, .title = u"Gauge", .help = u""});
    store_ = kind == StoreKind::kBuffer ? ifr.BufferStore(1, kGauge.vendor, "Gauge", kGaugeSize)
                                        : ifr.EfiStore(1, kGauge.vendor, "Gauge", kGaugeSize, efi::kNvBs);
    ifr.Form(1, u"Gauge", [&] {
      ifr.Numeric({u"Level", u"", store_.At(kLevel), efi::kIfrQuestionCallback},
                  {.maximum = 255, .standard = kDefaultLevel});
      ifr.Numeric({u"Limit", u"", store_.At(kLimit)}, {.maximum = 255, .standard = kDefaultLevel});
      ifr.Numeric({u"Range", u"", store_.At(kRange)},
                  {.maximum = 0xFFFF, .standard = kDefaultRange, .type = efi::IfrType::kUint16});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  FormOpenSteps steps;
  bool storeUnreadable = false;  // until the driver's FORM_OPEN, which mends it
  // Reads of the store that fail from the end of the driver's FORM_OPEN on: its ExtractConfig for a buffer,
  // GetVariable for a variable that the browser reads itself.
  int readsFailingAfterFormOpen = 0;
  int failingReads = 0;
  Bytes readBeforeWrite, readAfterWrite;

  bool TakeFailingRead() {
    if (failingReads == 0) return false;
    if (failingReads != kForGood) --failingReads;
    return true;
  }

 private:
  efi::Status Load(const board::VarStore& store, Bytes& value) override {
    if (store.kind == StoreKind::kBuffer && TakeFailingRead()) return EFI_DEVICE_ERROR;
    return FormDriver::Load(store, value);
  }

  efi::Status OnCallback(Call& call) override {
    if (call.action != efi::BrowserAction::kFormOpen) return FormDriver::OnCallback(call);
    storeUnreadable = false;
    if (steps.store) EXPECT_EQ(efi::WriteVariable(kGauge, efi::kNvBs, *steps.store), EFI_SUCCESS);
    readBeforeWrite = GetBrowserData(store_);
    if (const auto write = steps.browserByte)
      EXPECT_EQ(SetBrowserData(store_, write->first, BytesOf(write->second)), EFI_SUCCESS);
    if (const auto range = steps.browserRange)
      EXPECT_EQ(SetBrowserData(store_, kRange, BytesOf(*range)), EFI_SUCCESS);
    if (steps.wholeCopyLimit) {
      Bytes copy = readBeforeWrite;
      copy.at(kLimit) = std::byte{*steps.wholeCopyLimit};
      EXPECT_EQ(SetBrowserData(store_, 0, copy), EFI_SUCCESS);
    }
    readAfterWrite = GetBrowserData(store_);
    failingReads = readsFailingAfterFormOpen;
    return EFI_SUCCESS;
  }

  board::VarStore store_;
};

GaugeDriver gGauge;

struct Row {
  const char* name;
  std::optional<Bytes> stored;
  FormOpenSteps steps;
  Bytes read;                  // through BrowserCallback, before the driver writes there
  Bytes readAfterWrite;        // and at the end
  std::optional<Bytes> shown;  // on the page, and what F10 stores; none: "Cannot be read"
  bool unreadableUntilFormOpen = false;
  int readsFailingAfterFormOpen = 0;
  // The user then enters this limit, and F10 stores it with what is shown. Where nothing can be shown, the
  // keys change nothing, and the store keeps what the driver wrote at FORM_OPEN.
  std::optional<uint8_t> userLimit;
};

class FormOpenValues : public SetupTest, public testing::WithParamInterface<std::tuple<StoreKind, Row>> {
 protected:
  ~FormOpenValues() override {
    gGauge.steps = {};
    gGauge.readsFailingAfterFormOpen = gGauge.failingReads = 0;
    sim::FailVariableReads(nullptr);
  }
};

TEST_P(FormOpenValues, ThePageAndTheSaveHoldWhatTheDriverLeft) {
  const auto& [kind, row] = GetParam();
  machine.InstallBoard();
  if (row.stored) ASSERT_EQ(efi::WriteVariable(kGauge, efi::kNvBs, *row.stored), EFI_SUCCESS);
  gGauge.steps = row.steps;
  gGauge.storeUnreadable = row.unreadableUntilFormOpen;
  gGauge.readsFailingAfterFormOpen = row.readsFailingAfterFormOpen;
  static StoreKind storeKind;
  storeKind = kind;
  sim::FailVariableReads([](const efi::VariableName& variable) {
    if (variable.name != kGauge.name || variable.vendor != kGauge.vendor) return EFI_SUCCESS;
    const bool failing =
        gGauge.storeUnreadable || (storeKind == StoreKind::kEfiVariable && gGauge.TakeFailingRead());
    return failing ? EFI_DEVICE_ERROR : EFI_SUCCESS;
  });
  gGauge.PublishForms(kind);
  EnterSetup();
  Open({u"Advanced", u"Gauge"});
  // The browser's copy is the store as it was before FORM_OPEN, and then what the driver wrote to it.
  EXPECT_EQ(gGauge.readBeforeWrite, row.read);
  EXPECT_EQ(gGauge.readAfterWrite, row.readAfterWrite);
  if (row.shown) {
    EXPECT_EQ(ValueOf(u"Level"), Format(u"%u", (*row.shown)[kLevel]));
    EXPECT_EQ(ValueOf(u"Limit"), Format(u"%u", (*row.shown)[kLimit]));
    EXPECT_EQ(ValueOf(u"Range"), Format(u"%u", RangeIn(*row.shown)));
  } else {
    EXPECT_THAT((std::vector{ValueOf(u"Level"), ValueOf(u"Limit"), ValueOf(u"Range")}),
                testing::Each(std::u16string(kUnreadable)));
  }
  EXPECT_THAT(BuildPendingChanges(), testing::IsEmpty());

  Bytes saved = row.shown.value_or(row.steps.store.value_or(Bytes()));
  if (row.userLimit && row.shown) {
    Enter(u"Limit", Format(u"%u", *row.userLimit));
    saved.at(kLimit) = std::byte{*row.userLimit};
  } else if (row.userLimit) {
    Click(u"Limit");
    Type(Format(u"%u", *row.userLimit));
    Settle();
    EXPECT_EQ(ValueOf(u"Limit"), kUnreadable) << DescribeVisibleTexts();
    Press(sim::kEnter);
  }
  SaveAndReset();
  gGauge.failingReads = 0;
  EXPECT_EQ(StoredVariable(kGauge), saved);
}

std::string NameOf(const testing::TestParamInfo<std::tuple<StoreKind, Row>>& info) {
  const auto& [kind, row] = info.param;
  return std::string(row.name) + (kind == StoreKind::kBuffer ? "InABuffer" : "InAnEfiVariable");
}

const Bytes kDefaults = Values(kDefaultLevel, kDefaultLevel, kDefaultRange);

const Row kRows[] = {
    {"Stored", Values(3, 4), {}, Values(3, 4), Values(3, 4), Values(3, 4)},
    {"Empty", std::nullopt, {}, kDefaults, kDefaults, kDefaults},
    {"BrowserWrite", Values(3, 4), {.browserByte = {{kLimit, 7}}}, Values(3, 4), Values(3, 7), Values(3, 7)},
    {"StoreWrite", Values(3, 4), {.store = Values(5, 6)}, Values(3, 4), Values(3, 4), Values(5, 6)},
    {"StoreAndBrowserWrites",
     Values(3, 4),
     {.store = Values(5, 4), .browserByte = {{kLimit, 7}}},
     Values(3, 4),
     Values(3, 7),
     Values(5, 7)},
    {"StoreWriteAndTheWholeCopyWrittenBack",
     Values(3, 4),
     {.store = Values(5, 4), .wholeCopyLimit = 7},
     Values(3, 4),
     Values(3, 7),
     Values(5, 7)},
    {"BrowserWriteOverAStoreWrite",
     Values(3, 4),
     {.store = Values(5, 4), .browserByte = {{kLevel, 8}}},
     Values(3, 4),
     Values(8, 4),
     Values(8, 4)},
    {"BrowserWriteOverAStoreWriteOfAWideValue",
     Values(3, 4, 0x0304),
     {.store = Values(3, 4, 0x0500), .browserRange = 0x0308},
     Values(3, 4, 0x0304),
     Values(3, 4, 0x0308),
     Values(3, 4, 0x0308)},
    {"StoreWriteOfAWideValueAndTheWholeCopyWrittenBack",
     Values(3, 4, 0x0304),
     {.store = Values(3, 4, 0x0500), .wholeCopyLimit = 7},
     Values(3, 4, 0x0304),
     Values(3, 7, 0x0304),
     Values(3, 7, 0x0500)},
    // The driver's store reads from its FORM_OPEN on, and so does the browser's copy.
    {"UnreadableUntilFormOpen", Values(3, 4), {}, Values(3, 4), Values(3, 4), Values(3, 4), true},
    {"UnreadableUntilAStoreWriteAtFormOpen",
     Values(3, 4),
     {.store = Values(5, 6)},
     Values(5, 6),
     Values(5, 6),
     Values(5, 6),
     true},
    // Setup tries each read twice: two failures fail one read, which is made again.
    {"UnreadableOnceAfterAStoreWriteAtFormOpen",
     Values(3, 4),
     {.store = Values(5, 6), .browserRange = 0x0308},
     Values(3, 4),
     Values(3, 4, 0x0308),
     Values(5, 6, 0x0308),
     false,
     2,
     7},
    {"UnreadableForGoodAfterAStoreWriteAtFormOpen",
     Values(3, 4),
     {.store = Values(5, 6)},
     Values(3, 4),
     Values(3, 4),
     std::nullopt,
     false,
     kForGood,
     7},
};

INSTANTIATE_TEST_SUITE_P(Stores, FormOpenValues,
                         testing::Combine(testing::Values(StoreKind::kBuffer, StoreKind::kEfiVariable),
                                          testing::ValuesIn(kRows)),
                         NameOf);

// A name/value store's values, a number and a text, come whole from one side too.
constexpr efi::Guid kNamedGauge = "5E0F2A64-91C3-4B7D-8A12-6C3D4E5F7082"_guid;

// The driver keeps each value's text under its name.
void StoreNamed(const char16_t* name, std::u16string_view text) {
  const std::u16string value(text);
  ASSERT_EQ(efi::WriteVariable({name, kNamedGauge}, efi::kNvBs,
                               std::as_bytes(std::span(value.c_str(), value.size() + 1))),
            EFI_SUCCESS);
}

std::u16string StoredNamed(const char16_t* name) {
  const Bytes value = StoredVariable({name, kNamedGauge}).value_or(Bytes());
  return std::u16string(ByteReader(value).Utf16(value.size() / sizeof(char16_t)).c_str());
}

class NamedGaugeDriver : public board::FormDriver {
 public:
  void PublishForms() {
    board::IfrBuilder ifr({.guid = kNamedGauge, .title = u"Named Gauge", .help = u""});
    const board::VarStore store = ifr.NameValueStore(1, kNamedGauge);
    ifr.Form(1, u"Named Gauge", [&] {
      ifr.Numeric({u"Span", u"", ifr.Named(store, u"Span"), efi::kIfrQuestionCallback},
                  {.maximum = 0xFFFF, .type = efi::IfrType::kUint16});
      ifr.String({u"Label", u"", ifr.Named(store, u"Label")}, 0, 6);
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

 private:
  // It writes its store, then the browser's copy of a part of each value.
  efi::Status OnCallback(Call& call) override {
    if (call.action != efi::BrowserAction::kFormOpen) return FormDriver::OnCallback(call);
    StoreNamed(u"Span", u"0500");
    StoreNamed(u"Label", u"00580059");  // "XY"
    auto* browser = efi::Locate<efi::FormBrowser2>();
    std::u16string config = u"Span=0308&Label=0041005A";  // "AZ"
    size_t size = (config.size() + 1) * sizeof(char16_t);
    EXPECT_EQ(browser->BrowserCallback(browser, &size, config.data(), false, &kNamedGauge, nullptr),
              EFI_SUCCESS);
    return EFI_SUCCESS;
  }
};

NamedGaugeDriver gNamedGauge;

TEST_F(SetupTest, ANameValueStoresValuesComeWholeFromOneSide) {
  machine.InstallBoard();
  StoreNamed(u"Span", u"0304");
  StoreNamed(u"Label", u"00410042");  // "AB"
  gNamedGauge.PublishForms();
  EnterSetup();
  Open({u"Advanced", u"Named Gauge"});
  EXPECT_EQ(ValueOf(u"Span"), u"776");
  EXPECT_EQ(ValueOf(u"Label"), u"AZ");
  SaveAndReset();
  EXPECT_EQ(StoredNamed(u"Span"), u"0308");
  EXPECT_EQ(StoredNamed(u"Label"), u"0041005A");
}

}  // namespace
}  // namespace zentor
