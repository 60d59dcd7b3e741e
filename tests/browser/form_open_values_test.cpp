// A driver told that its form opens works on the values that the form will show, through BrowserCallback:
// what it reads there is what the page shows, and what it writes stands.
#include <optional>

#include "base/format.h"
#include "board/form_driver.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

constexpr efi::VariableName kGauge{u"Gauge", "5E0F2A64-91C3-4B7D-8A12-6C3D4E5F7081"_guid};
constexpr uint8_t kDefaultLevel = 9;

class GaugeDriver : public board::FormDriver {
 public:
  void PublishForms() {
    board::IfrBuilder ifr({.guid = kGauge.vendor, .title = u"Gauge", .help = u""});
    store_ = ifr.BufferStore(1, kGauge.vendor, "Gauge", 2);
    ifr.Form(1, u"Gauge", [&] {
      ifr.Numeric({u"Level", u"", store_.At(0), efi::kIfrQuestionCallback},
                  {.maximum = 255, .standard = kDefaultLevel});
      ifr.Numeric({u"Limit", u"", store_.At(1)}, {.maximum = 255, .standard = kDefaultLevel});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  std::optional<uint8_t> writesLimit;
  Bytes readBeforeWrite, readAfterWrite;

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.action != efi::BrowserAction::kFormOpen) return FormDriver::OnCallback(call);
    readBeforeWrite = GetBrowserData(store_);
    if (writesLimit) EXPECT_EQ(SetBrowserData(store_, 1, BytesOf(*writesLimit)), EFI_SUCCESS);
    readAfterWrite = GetBrowserData(store_);
    return EFI_SUCCESS;
  }

  board::VarStore store_;
};

GaugeDriver gGauge;

Bytes Pair(uint8_t first, uint8_t second) { return {std::byte{first}, std::byte{second}}; }

struct Row {
  const char* name;
  std::optional<Bytes> stored;
  std::optional<uint8_t> writesLimit;
  Bytes read;
  Bytes shown;
};

class FormOpenValues : public SetupTest, public testing::WithParamInterface<Row> {
 protected:
  ~FormOpenValues() override { gGauge.writesLimit.reset(); }
};

TEST_P(FormOpenValues, WhatTheDriverReadsIsShownAndWhatItWritesStands) {
  const Row& row = GetParam();
  machine.InstallBoard();
  if (row.stored) ASSERT_EQ(efi::WriteVariable(kGauge, efi::kNvBs, *row.stored), EFI_SUCCESS);
  gGauge.writesLimit = row.writesLimit;
  gGauge.PublishForms();
  EnterSetup();
  Open({u"Advanced", u"Gauge"});
  EXPECT_EQ(gGauge.readBeforeWrite, row.read);
  EXPECT_EQ(gGauge.readAfterWrite, row.writesLimit ? row.shown : row.read);
  EXPECT_EQ(ValueOf(u"Level"), Format(u"%u", row.shown[0]));
  EXPECT_EQ(ValueOf(u"Limit"), Format(u"%u", row.shown[1]));
}

INSTANTIATE_TEST_SUITE_P(Stores, FormOpenValues,
                         testing::Values(Row{"Stored", Pair(3, 4), std::nullopt, Pair(3, 4), Pair(3, 4)},
                                         Row{"Empty", std::nullopt, std::nullopt,
                                             Pair(kDefaultLevel, kDefaultLevel),
                                             Pair(kDefaultLevel, kDefaultLevel)},
                                         Row{"Written", Pair(3, 4), 7, Pair(3, 4), Pair(3, 7)}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zentor
