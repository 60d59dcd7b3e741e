// A driver's own events while setup shows its forms, also forms that a driver sent from its callback: the
// browser's copy they reach without naming a store, the changes they must not cut into, and the REFRESH_ID
// questions they signal.
#include "base/format.h"
#include "base/text.h"
#include "board/form_driver.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::BrowserAction;
using efi::ScanCode;

constexpr efi::Guid kShelfFormSet = "0B6E7C11-52A3-4F6D-9E88-3C1D2A4B5E11"_guid;
constexpr efi::Guid kAskerFormSet = "0B6E7C11-52A3-4F6D-9E88-3C1D2A4B5E12"_guid;
constexpr efi::Guid kCountGroup = "0B6E7C11-52A3-4F6D-9E88-3C1D2A4B5E13"_guid;
constexpr uint8_t kCallback = efi::kIfrQuestionCallback;

// Forms of a class of their own, which only a SendForm shows.
class Shelf : public board::FormDriver {
 public:
  void PublishForms() {
    board::IfrBuilder ifr(
        {.guid = kShelfFormSet, .title = u"Shelf", .help = u"", .classGuid = kShelfFormSet});
    store = ifr.BufferStore(1, kShelfFormSet, "Shelf", 2);
    ifr.Form(1, u"On the Shelf", [&] {
      ifr.Numeric({u"Items", u"", store.At(0)}, {.maximum = 255});
      ifr.Numeric({u"Count", u"", store.At(1), 0, 0, [&] { ifr.RefreshOn(kCountGroup); }}, {.maximum = 255});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  board::VarStore store;
};

Shelf gShelf;

class Asker : public board::FormDriver {
 public:
  enum : board::QuestionId { kMode = 1, kOpenShelf, kBackRoom };

  void PublishForms() {
    board::IfrBuilder ifr({.guid = kAskerFormSet, .title = u"Asker", .help = u""});
    store = ifr.BufferStore(1, kAskerFormSet, "Asker", 2);
    ifr.Form(1, u"Asker", [&] {
      ifr.OneOf({u"Mode", u"", store.At(0), kCallback, kMode}, {{u"Calm", 0xA0}, {u"Busy", 0xA1}});
      ifr.Numeric({u"Level", u"", store.At(1), 0, 0, [&] { ifr.RefreshOn(kCountGroup); }}, {.maximum = 255});
      ifr.Action({.prompt = u"Open the Shelf", .flags = kCallback, .id = kOpenShelf});
      ifr.Goto({.prompt = u"Back Room", .flags = kCallback, .id = kBackRoom}, {.formId = 2});
    });
    ifr.Form(2, u"Back Room", [&] { ifr.Info(u"Boxes", {}, u"Many"); });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  board::VarStore store;
  bool changing = false;

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.action == BrowserAction::kChanging && (call.question == kMode || call.question == kBackRoom)) {
      // A driver that takes its time, long enough for its timer to fire.
      changing = true;
      IgnoreError(gBS->Stall(50'000));
      changing = false;
    }
    if (call.action != BrowserAction::kChanged || call.question != kOpenShelf)
      return FormDriver::OnCallback(call);
    auto* browser = efi::Locate<efi::FormBrowser2>();
    const efi::HiiHandle handle = gShelf.hiiHandle();
    return browser->SendForm(browser, &handle, 1, &kShelfFormSet, 0, nullptr, nullptr);
  }
};

Asker gAsker;

struct Answer {
  Status status = EFI_ABORTED;
  std::string results;

  bool operator==(const Answer&) const = default;
};

void PrintTo(const Answer& answer, std::ostream* out) {
  *out << efi::StatusName(answer.status) << " \"" << answer.results << '"';
}

// What a driver's periodic timer does: it signals its REFRESH_ID group, reads the browser's copy of its
// values without naming a store, and writes byte 1 of it.
struct Ticks {
  std::vector<Answer> reads;
  std::vector<Status> writes;
  std::optional<uint8_t> write;
  bool signalRefresh = false;
  std::function<bool()> counts = [] { return true; };  // whether this tick uses the browser

  static void EFIAPI OnTick(efi::EventHandle, void* context) {
    auto& ticks = *static_cast<Ticks*>(context);
    if (ticks.signalRefresh) efi::SignalEventGroup(kCountGroup);
    if (!ticks.counts()) return;
    auto* browser = efi::Locate<efi::FormBrowser2>();
    std::u16string results(256, u'\0');
    size_t size = results.size() * sizeof(char16_t);
    const Status status = browser->BrowserCallback(browser, &size, results.data(), true, nullptr, nullptr);
    ticks.reads.push_back({status, Narrow(results.c_str())});
    if (!ticks.write) return;
    std::u16string config = u"OFFSET=1&WIDTH=1&VALUE=" + Widen(Format("%02X", *ticks.write));
    size = (config.size() + 1) * sizeof(char16_t);
    ticks.writes.push_back(browser->BrowserCallback(browser, &size, config.data(), false, nullptr, nullptr));
  }
};

class DriverEventsTest : public SetupTest {
 protected:
  DriverEventsTest() {
    machine.InstallBoard();
    EXPECT_EQ(efi::WriteVariable({u"Shelf", kShelfFormSet}, efi::kNvBs, MakeBytes({0xB0, 3})), EFI_SUCCESS);
    EXPECT_EQ(efi::WriteVariable({u"Asker", kAskerFormSet}, efi::kNvBs, MakeBytes({0xA0, 4})), EFI_SUCCESS);
    gShelf.PublishForms();
    gAsker.PublishForms();
    EnterSetup();
    Open({u"Advanced", u"Asker"});
  }

  // The driver's timer runs for the length of `step`.
  void WithTicks(Ticks& ticks, const std::function<void()>& step) {
    const efi::Event timer =
        efi::Event::Timer(efi::TimerDelay::kPeriodic, efi::Milliseconds(10), Ticks::OnTick, &ticks);
    ASSERT_TRUE(timer);
    step();
  }

  static Bytes MakeBytes(std::initializer_list<uint8_t> bytes) {
    return ToBytes(std::as_bytes(std::span(bytes)));
  }
};

TEST_F(DriverEventsTest, AnEventReachesTheFormSetWhosePageIsShown) {
  struct Case {
    const char* what;
    std::function<void()> open;
    std::string results;
    uint8_t write;
    const char16_t* written;
  };
  const Case kCases[] = {
      {"its own page", [] {}, "OFFSET=0&WIDTH=2&VALUE=04A0", 33, u"Level"},
      {"a page that another driver sent", [this] { Activate(u"Open the Shelf"); },
       "OFFSET=0&WIDTH=2&VALUE=03B0", 44, u"Count"},
  };
  for (const Case& c : kCases) {
    c.open();
    Ticks ticks{.write = c.write};
    WithTicks(ticks, [&] { machine.RunFor(efi::Milliseconds(40)); });
    ASSERT_FALSE(ticks.reads.empty()) << c.what;
    EXPECT_EQ(ticks.reads.front(), (Answer{EFI_SUCCESS, c.results})) << c.what;
    EXPECT_THAT(ticks.writes, testing::Each(EFI_SUCCESS)) << c.what;
    Settle();
    EXPECT_EQ(ValueOf(c.written), Format(u"%d", c.write)) << c.what;
  }
  Press(ScanCode::kEscape);
  EXPECT_TRUE(Shows(u"Advanced\\Asker"));
  EXPECT_EQ(ValueOf(u"Level"), u"33") << "the visit wrote the shelf's copy only";
}

TEST_F(DriverEventsTest, AnEventThatComesInTheMiddleOfAChangeIsToldToComeBack) {
  struct Case {
    const char* what;
    std::function<void()> change;
    const char16_t* shown;
  };
  const Case kCases[] = {
      {"a value", [this] { Choose(u"Mode", u"Busy"); }, u"Advanced\\Asker"},
      {"the page", [this] { Activate(u"Back Room"); }, u"Advanced\\Asker\\Back Room"},
  };
  for (const Case& c : kCases) {
    Ticks ticks{.write = 0x44, .counts = [] { return gAsker.changing; }};
    WithTicks(ticks, c.change);
    ASSERT_FALSE(ticks.reads.empty()) << c.what;
    EXPECT_THAT(ticks.reads, testing::Each(Answer{EFI_NOT_READY, ""})) << c.what;
    EXPECT_THAT(ticks.writes, testing::Each(EFI_NOT_READY)) << c.what;
    EXPECT_TRUE(Shows(c.shown)) << c.what;
  }
  Press(ScanCode::kEscape);
  EXPECT_EQ(ValueOf(u"Mode"), u"Busy");
  EXPECT_EQ(ValueOf(u"Level"), u"4");
}

TEST_F(DriverEventsTest, ARefreshIdQuestionFollowsItsStoreAlsoOnASentPage) {
  struct Case {
    const char* what;
    std::function<void()> open;
    efi::VariableName store;
    Bytes stored;
    const char16_t* refreshed;
  };
  const Case kCases[] = {
      {"its own page", [] {}, {u"Asker", kAskerFormSet}, MakeBytes({0xA0, 8}), u"Level"},
      {"a page that another driver sent",
       [this] { Activate(u"Open the Shelf"); },
       {u"Shelf", kShelfFormSet},
       MakeBytes({0xB0, 9}),
       u"Count"},
  };
  for (const Case& c : kCases) {
    c.open();
    ASSERT_EQ(efi::WriteVariable(c.store, efi::kNvBs, c.stored), EFI_SUCCESS);
    Ticks ticks{.signalRefresh = true, .counts = [] { return false; }};
    WithTicks(ticks, [&] { machine.RunFor(efi::Milliseconds(40)); });
    Settle();
    EXPECT_EQ(ValueOf(c.refreshed), Format(u"%d", std::to_integer<int>(c.stored[1]))) << c.what;
  }
}

}  // namespace
}  // namespace zentor
