// A driver told that its form opens may set the values that the form will show, in two ways: through
// BrowserCallback, where what it reads is what the page shows and what it writes stands, or in its own store,
// which the browser then reads again. The page shows what the driver left, F10 saves what the page shows,
// and the review lists none of it, since the user changed nothing.
#include <optional>

#include "base/format.h"
#include "board/form_driver.h"
#include "frontend/change_log.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

constexpr efi::VariableName kGauge{u"Gauge", "5E0F2A64-91C3-4B7D-8A12-6C3D4E5F7081"_guid};
constexpr uint8_t kDefaultLevel = 9;
constexpr size_t kLevel = 0, kLimit = 1;

using StoreKind = board::VarStore::Kind;

Bytes Pair(uint8_t level, uint8_t limit) { return {std::byte{level}, std::byte{limit}}; }

// What the driver does at FORM_OPEN, in this order: it writes its store, reads the browser's copy, and
// writes one byte of that copy, or the whole copy as read with its limit changed.
struct FormOpenSteps {
  std::optional<Bytes> store;
  std::optional<std::pair<size_t, uint8_t>> browserByte;
  std::optional<uint8_t> wholeCopyLimit;
};

class GaugeDriver : public board::FormDriver {
 public:
  void PublishForms(StoreKind kind) {
    board::IfrBuilder ifr({.guid = kGauge.vendor, .title = u"Gauge", .help = u""});
    store_ = kind == StoreKind::kBuffer ? ifr.BufferStore(1, kGauge.vendor, "Gauge", 2)
                                        : ifr.EfiStore(1, kGauge.vendor, "Gauge", 2, efi::kNvBs);
    ifr.Form(1, u"Gauge", [&] {
      ifr.Numeric({u"Level", u"", store_.At(kLevel), efi::kIfrQuestionCallback},
                  {.maximum = 255, .standard = kDefaultLevel});
      ifr.Numeric({u"Limit", u"", store_.At(kLimit)}, {.maximum = 255, .standard = kDefaultLevel});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  FormOpenSteps steps;
  Bytes readBeforeWrite, readAfterWrite;

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.action != efi::BrowserAction::kFormOpen) return FormDriver::OnCallback(call);
    if (steps.store) EXPECT_EQ(efi::WriteVariable(kGauge, efi::kNvBs, *steps.store), EFI_SUCCESS);
    readBeforeWrite = GetBrowserData(store_);
    if (const auto write = steps.browserByte)
      EXPECT_EQ(SetBrowserData(store_, write->first, BytesOf(write->second)), EFI_SUCCESS);
    if (steps.wholeCopyLimit) {
      Bytes copy = readBeforeWrite;
      copy.at(kLimit) = std::byte{*steps.wholeCopyLimit};
      EXPECT_EQ(SetBrowserData(store_, 0, copy), EFI_SUCCESS);
    }
    readAfterWrite = GetBrowserData(store_);
    return EFI_SUCCESS;
  }

  board::VarStore store_;
};

GaugeDriver gGauge;

struct Row {
  const char* name;
  std::optional<Bytes> stored;
  FormOpenSteps steps;
  Bytes read;            // through BrowserCallback, before the driver writes there
  Bytes readAfterWrite;  // and at the end
  Bytes shown;           // on the page, and what F10 stores
};

class FormOpenValues : public SetupTest, public testing::WithParamInterface<std::tuple<StoreKind, Row>> {
 protected:
  ~FormOpenValues() override { gGauge.steps = {}; }
};

TEST_P(FormOpenValues, ThePageAndTheSaveHoldWhatTheDriverLeft) {
  const auto& [kind, row] = GetParam();
  machine.InstallBoard();
  if (row.stored) ASSERT_EQ(efi::WriteVariable(kGauge, efi::kNvBs, *row.stored), EFI_SUCCESS);
  gGauge.steps = row.steps;
  gGauge.PublishForms(kind);
  EnterSetup();
  Open({u"Advanced", u"Gauge"});
  // The browser's copy is the store as it was before FORM_OPEN, and then what the driver wrote to it.
  EXPECT_EQ(gGauge.readBeforeWrite, row.read);
  EXPECT_EQ(gGauge.readAfterWrite, row.readAfterWrite);
  EXPECT_EQ(ValueOf(u"Level"), Format(u"%u", row.shown[kLevel]));
  EXPECT_EQ(ValueOf(u"Limit"), Format(u"%u", row.shown[kLimit]));
  EXPECT_THAT(BuildPendingChanges(), testing::IsEmpty());
  SaveAndReset();
  EXPECT_EQ(StoredVariable(kGauge), row.shown);
}

std::string NameOf(const testing::TestParamInfo<std::tuple<StoreKind, Row>>& info) {
  const auto& [kind, row] = info.param;
  return std::string(row.name) + (kind == StoreKind::kBuffer ? "InABuffer" : "InAnEfiVariable");
}

const Bytes kDefaults = Pair(kDefaultLevel, kDefaultLevel);

const Row kRows[] = {
    {"Stored", Pair(3, 4), {}, Pair(3, 4), Pair(3, 4), Pair(3, 4)},
    {"Empty", std::nullopt, {}, kDefaults, kDefaults, kDefaults},
    {"BrowserWrite", Pair(3, 4), {.browserByte = {{kLimit, 7}}}, Pair(3, 4), Pair(3, 7), Pair(3, 7)},
    {"StoreWrite", Pair(3, 4), {.store = Pair(5, 6)}, Pair(3, 4), Pair(3, 4), Pair(5, 6)},
    {"StoreAndBrowserWrites",
     Pair(3, 4),
     {.store = Pair(5, 4), .browserByte = {{kLimit, 7}}},
     Pair(3, 4),
     Pair(3, 7),
     Pair(5, 7)},
    {"StoreWriteAndTheWholeCopyWrittenBack",
     Pair(3, 4),
     {.store = Pair(5, 4), .wholeCopyLimit = 7},
     Pair(3, 4),
     Pair(3, 7),
     Pair(5, 7)},
    {"BrowserWriteOverAStoreWrite",
     Pair(3, 4),
     {.store = Pair(5, 4), .browserByte = {{kLevel, 8}}},
     Pair(3, 4),
     Pair(8, 4),
     Pair(8, 4)},
};

INSTANTIATE_TEST_SUITE_P(Stores, FormOpenValues,
                         testing::Combine(testing::Values(StoreKind::kBuffer, StoreKind::kEfiVariable),
                                          testing::ValuesIn(kRows)),
                         NameOf);

}  // namespace
}  // namespace zentor
