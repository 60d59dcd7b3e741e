// A driver's own events while setup shows its forms, also forms that a driver sent from its callback: the
// browser's copy they reach without naming a store, the changes they must not cut into, and the REFRESH_ID
// questions they signal. A driver's own calls, at whatever priority it makes them, are served.
#include "base/format.h"
#include "base/text.h"
#include "board/form_driver.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "engine/config_callbacks.h"
#include "engine/config_routing.h"
#include "engine/events.h"
#include "include/value_changes.h"
#include "tests/engine/ifr/form_test.h"
#include "tests/support/setup_test.h"

namespace zentor {
namespace {

using efi::BrowserAction;
using efi::ScanCode;

constexpr efi::Guid kShelfFormSet = "0B6E7C11-52A3-4F6D-9E88-3C1D2A4B5E11"_guid;
constexpr efi::Guid kAskerFormSet = "0B6E7C11-52A3-4F6D-9E88-3C1D2A4B5E12"_guid;
constexpr efi::Guid kCountGroup = "0B6E7C11-52A3-4F6D-9E88-3C1D2A4B5E13"_guid;
constexpr uint8_t kCallback = efi::kIfrQuestionCallback;

// A driver whose store may take its time to read or write: long enough for a timer to fire meanwhile.
class StoreKeeper : public board::FormDriver {
 public:
  enum class Step { kNone, kLoad, kSave };
  Step slow = Step::kNone;
  std::function<void()> inTheSlowStep = [] {};  // what the driver does there itself, first
  bool storing = false;                         // in the slow step

 protected:
  efi::Status Load(const board::VarStore& store, Bytes& value) override {
    TakeItsTimeIn(Step::kLoad);
    return FormDriver::Load(store, value);
  }

  efi::Status Save(const board::VarStore& store, efi::ByteSpan value) override {
    TakeItsTimeIn(Step::kSave);
    return FormDriver::Save(store, value);
  }

 private:
  void TakeItsTimeIn(Step step) {
    if (step != slow) return;
    inTheSlowStep();
    storing = true;
    IgnoreError(gBS->Stall(50'000));
    storing = false;
  }
};

// Forms of a class of their own, which only a SendForm shows.
class Shelf : public StoreKeeper {
 public:
  void PublishForms() {
    board::IfrBuilder ifr(
        {.guid = kShelfFormSet, .title = u"Shelf", .help = u"", .classGuid = kShelfFormSet});
    store = ifr.BufferStore(1, kShelfFormSet, "Shelf", 2);
    ifr.Form(1, u"On the Shelf", [&] {
      ifr.Numeric({u"Items", u"", store.At(0), kCallback}, {.maximum = 255});
      ifr.Numeric({u"Count", u"", store.At(1), 0, 0, [&] { ifr.RefreshOn(kCountGroup); }}, {.maximum = 255});
    });
    ASSERT_EQ(Publish(ifr), EFI_SUCCESS);
  }

  board::VarStore store;
  int changes = 0;

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.action == BrowserAction::kChanging) ++changes;
    return FormDriver::OnCallback(call);
  }
};

Shelf gShelf;

class Asker : public StoreKeeper {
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
  bool retrieving = false;  // in its RETRIEVE of Mode, which takes its time when `slowRetrieve` is set
  bool slowRetrieve = false;
  // What the driver does in its CHANGING of Mode and of Back Room: it takes its time, long enough for its
  // timer to fire.
  std::function<void()> whileChanging;
  // What it does when the Shelf that it sent has been left.
  std::function<void()> afterShelf;

  bool refusesSaves = false;

  void TakeItsTime() {
    whileChanging = [] { IgnoreError(gBS->Stall(50'000)); };
    afterShelf = [] {};
    refusesSaves = false;
    slow = Step::kNone;
    inTheSlowStep = [] {};
    slowRetrieve = false;
  }

 private:
  efi::Status OnCallback(Call& call) override {
    if (call.action == BrowserAction::kChanging && (call.question == kMode || call.question == kBackRoom)) {
      changing = true;
      whileChanging();
      changing = false;
    }
    if (call.action == BrowserAction::kRetrieve && call.question == kMode && slowRetrieve) {
      retrieving = true;
      IgnoreError(gBS->Stall(50'000));
      retrieving = false;
    }
    if (call.action != BrowserAction::kChanged || call.question != kOpenShelf)
      return FormDriver::OnCallback(call);
    auto* browser = efi::Locate<efi::FormBrowser2>();
    const efi::HiiHandle handle = gShelf.hiiHandle();
    const Status status = browser->SendForm(browser, &handle, 1, &kShelfFormSet, 0, nullptr, nullptr);
    afterShelf();
    return status;
  }

  efi::Status Save(const board::VarStore& store, efi::ByteSpan value) override {
    return refusesSaves ? EFI_DEVICE_ERROR : StoreKeeper::Save(store, value);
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

// What a driver does with the browser: it reads the browser's copy of its values without naming a store,
// and writes byte 1 of it.
struct BrowserUse {
  std::vector<Answer> reads;
  std::vector<Status> writes;
  std::optional<uint8_t> write;

  void Run() {
    auto* browser = efi::Locate<efi::FormBrowser2>();
    std::u16string results(256, u'\0');
    size_t size = results.size() * sizeof(char16_t);
    const Status status = browser->BrowserCallback(browser, &size, results.data(), true, nullptr, nullptr);
    reads.push_back({status, Narrow(results.c_str())});
    if (!write) return;
    std::u16string config = u"OFFSET=1&WIDTH=1&VALUE=" + Widen(Format("%02X", *write));
    size = (config.size() + 1) * sizeof(char16_t);
    writes.push_back(browser->BrowserCallback(browser, &size, config.data(), false, nullptr, nullptr));
  }

  static void EFIAPI OnEvent(efi::EventHandle, void* context) { static_cast<BrowserUse*>(context)->Run(); }
};

// What a driver's periodic timer does: it signals its REFRESH_ID group, and uses the browser.
struct Ticks {
  BrowserUse use;
  bool signalRefresh = false;
  std::function<bool()> counts = [] { return true; };  // whether this tick uses the browser

  static void EFIAPI OnTick(efi::EventHandle, void* context) {
    auto& ticks = *static_cast<Ticks*>(context);
    if (ticks.signalRefresh) efi::SignalEventGroup(kCountGroup);
    if (ticks.counts()) ticks.use.Run();
  }
};

class DriverEventsTest : public SetupTest {
 protected:
  DriverEventsTest() {
    gAsker.TakeItsTime();
    gShelf.changes = 0;
    gShelf.slow = StoreKeeper::Step::kNone;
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
    std::function<void()> close = [] {};
  };
  const Case kCases[] = {
      {"its own page, under a box that waits for the user",
       [this] {
         Choose(u"Mode", u"Busy");
         gAsker.refusesSaves = true;
         Press(ScanCode::kF10);
         Click(u"Ok");  // the save fails, and a box says so
       },
       "OFFSET=0&WIDTH=2&VALUE=04A1", 22, u"Level", [this] { Press(sim::kEnter); }},
      {"its own page", [] {}, "OFFSET=0&WIDTH=2&VALUE=16A1", 33, u"Level"},
      {"a page that another driver sent", [this] { Activate(u"Open the Shelf"); },
       "OFFSET=0&WIDTH=2&VALUE=03B0", 44, u"Count"},
  };
  for (const Case& c : kCases) {
    c.open();
    Ticks ticks{.use = {.write = c.write}};
    WithTicks(ticks, [&] { machine.RunFor(efi::Milliseconds(40)); });
    c.close();
    ASSERT_FALSE(ticks.use.reads.empty()) << c.what;
    EXPECT_EQ(ticks.use.reads.front(), (Answer{EFI_SUCCESS, c.results})) << c.what;
    EXPECT_THAT(ticks.use.writes, testing::Each(EFI_SUCCESS)) << c.what;
    Settle();
    EXPECT_EQ(ValueOf(c.written), Format(u"%d", c.write)) << c.what;
  }
  Press(ScanCode::kEscape);
  EXPECT_TRUE(Shows(u"Advanced\\Asker"));
  EXPECT_EQ(ValueOf(u"Level"), u"33") << "the visit wrote the shelf's copy only";
}

TEST_F(DriverEventsTest, ADriversOwnCallIsServedAtWhateverPriorityItRuns) {
  const auto raised = [](efi::Tpl tpl) {
    return [tpl](BrowserUse& use) {
      const efi::TplGuard guard(tpl);  // as a driver guards its state
      use.Run();
    };
  };
  const auto fromItsEvent = [](BrowserUse& use) {
    const efi::Event event = efi::Event::OnSignal(TPL_NOTIFY, BrowserUse::OnEvent, &use);
    event.Signal();
  };
  const auto takesItsTime = [](BrowserUse&) { IgnoreError(gBS->Stall(50'000)); };
  struct Case {
    const char* what;
    std::function<void(BrowserUse&)> inCallback;
    bool byTimer;  // the driver's timer uses the browser while the callback runs
    std::function<void()> change;
    std::string results;  // during CHANGING the browser's copy holds the old value
    uint8_t write;
  };
  const Case kCases[] = {
      {"raised to TPL_CALLBACK", raised(TPL_CALLBACK), false, [this] { Choose(u"Mode", u"Busy"); },
       "OFFSET=0&WIDTH=2&VALUE=04A0", 0x21},
      {"raised to TPL_NOTIFY", raised(TPL_NOTIFY), false, [this] { Choose(u"Mode", u"Calm"); },
       "OFFSET=0&WIDTH=2&VALUE=21A1", 0x22},
      {"from an event that it signals", fromItsEvent, false, [this] { Choose(u"Mode", u"Busy"); },
       "OFFSET=0&WIDTH=2&VALUE=22A0", 0x23},
      {"from its timer, in a change of a value", takesItsTime, true, [this] { Choose(u"Mode", u"Calm"); },
       "OFFSET=0&WIDTH=2&VALUE=23A1", 0x24},
      {"from its timer, in a change of the page", takesItsTime, true, [this] { Activate(u"Back Room"); },
       "OFFSET=0&WIDTH=2&VALUE=24A0", 0x25},
  };
  for (const Case& c : kCases) {
    BrowserUse inside{.write = c.write};
    gAsker.whileChanging = [&] { c.inCallback(inside); };
    Ticks ticks{.use = {.write = c.write}, .counts = [&] { return c.byTimer && gAsker.changing; }};
    WithTicks(ticks, c.change);
    const BrowserUse& use = c.byTimer ? ticks.use : inside;
    ASSERT_FALSE(use.reads.empty()) << c.what;
    EXPECT_EQ(use.reads.front(), (Answer{EFI_SUCCESS, c.results})) << c.what;
    EXPECT_THAT(use.reads, testing::Each(testing::Field(&Answer::status, EFI_SUCCESS))) << c.what;
    EXPECT_THAT(use.writes, testing::Each(EFI_SUCCESS)) << c.what;
  }
  EXPECT_TRUE(Shows(u"Advanced\\Asker\\Back Room"));
  Press(ScanCode::kEscape);
  EXPECT_EQ(ValueOf(u"Mode"), u"Calm");
  EXPECT_EQ(ValueOf(u"Level"), u"37");
}

TEST_F(DriverEventsTest, ADriverThatSentItsFormsIsServedAgainWhenTheyAreLeft) {
  BrowserUse after{.write = 0x55};
  gAsker.afterShelf = [&] {
    const efi::TplGuard guard(TPL_CALLBACK);
    after.Run();
  };
  Activate(u"Open the Shelf");
  Enter(u"Items", u"7");
  EXPECT_EQ(gShelf.changes, 1) << "the visit calls the driver of the forms sent";
  Press(ScanCode::kEscape);
  EXPECT_TRUE(Shows(u"Advanced\\Asker"));
  EXPECT_THAT(after.reads, testing::ElementsAre(Answer{EFI_SUCCESS, "OFFSET=0&WIDTH=2&VALUE=04A0"}));
  EXPECT_THAT(after.writes, testing::ElementsAre(EFI_SUCCESS));
  Settle();
  EXPECT_EQ(ValueOf(u"Level"), u"85");
}

TEST_F(DriverEventsTest, AnEventThatCutsIntoAChangeOutsideTheDriversCallsIsToldToComeBack) {
  Choose(u"Mode", u"Busy");
  static BrowserUse atSave{.write = 0x44};  // the event outlives the boot
  efi::Event::OnProtocol(kBeforeSaveMilestone, TPL_CALLBACK, BrowserUse::OnEvent, &atSave).Release();
  SaveAndReset();
  EXPECT_THAT(atSave.reads, testing::ElementsAre(Answer{EFI_NOT_READY, ""}));
  EXPECT_THAT(atSave.writes, testing::ElementsAre(EFI_NOT_READY));
  EXPECT_EQ(StoredVariable({u"Asker", kAskerFormSet}).value_or(Bytes()), MakeBytes({0xA1, 4}));
}

// What setup reads and writes through a driver's ExtractConfig and RouteConfig is no value of a page: an
// event that came meanwhile would reach the copy that the call is for, where its write is lost when the entry
// is read again, or another driver's. The driver's own reads there are served as before; its own write would
// land in that copy too, so it is told to come back rather than answered EFI_SUCCESS and lost.
struct StoreCall {
  const char* name;
  const char* what;
  bool onTheShelf;  // whose page is shown: the Shelf's, which the Asker sent, else the Asker's
  StoreKeeper* driver;
  StoreKeeper::Step slow;
};

void PrintTo(const StoreCall& call, std::ostream* out) { *out << call.what; }

class DriverEventsInStoreCallsTest : public DriverEventsTest,
                                     public testing::WithParamInterface<StoreCall> {};

TEST_P(DriverEventsInStoreCallsTest, AnEventInACallThatLoadsOrSavesAStoreIsToldToComeBack) {
  const StoreCall& call = GetParam();
  Choose(u"Mode", u"Busy");
  if (call.onTheShelf) Activate(u"Open the Shelf");
  call.driver->slow = call.slow;
  BrowserUse own{.write = 0x77};
  call.driver->inTheSlowStep = [&] { own.Run(); };
  static Ticks ticks;  // the timer outlives the boot
  ticks = {.use = {.write = 0x66}, .counts = [] { return GetParam().driver->storing; }};
  efi::Event::Timer(efi::TimerDelay::kPeriodic, efi::Milliseconds(10), Ticks::OnTick, &ticks).Release();
  SaveAndReset();
  ASSERT_FALSE(ticks.use.reads.empty()) << "the timer never fired in the call";
  EXPECT_THAT(ticks.use.reads, testing::Each(Answer{EFI_NOT_READY, ""}));
  EXPECT_THAT(ticks.use.writes, testing::Each(EFI_NOT_READY));
  EXPECT_THAT(own.reads, testing::AllOf(testing::Not(testing::IsEmpty()),
                                        testing::Each(Answer{EFI_SUCCESS, "OFFSET=0&WIDTH=2&VALUE=04A1"})));
  EXPECT_THAT(own.writes, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(EFI_NOT_READY)));
  EXPECT_EQ(StoredVariable({u"Asker", kAskerFormSet}).value_or(Bytes()), MakeBytes({0xA1, 4}));
  EXPECT_EQ(StoredVariable({u"Shelf", kShelfFormSet}).value_or(Bytes()), MakeBytes({0xB0, 3}));
}

const StoreCall kStoreCalls[] = {
    {"AnotherDriversRoute", "the RouteConfig of another driver", true, &gAsker, StoreKeeper::Step::kSave},
    {"ItsOwnRoute", "the RouteConfig of the shown page's driver", false, &gAsker, StoreKeeper::Step::kSave},
    {"ItsOwnExtract", "the ExtractConfig that reads the saved store again", false, &gAsker,
     StoreKeeper::Step::kLoad},
};

INSTANTIATE_TEST_SUITE_P(F10, DriverEventsInStoreCallsTest, testing::ValuesIn(kStoreCalls),
                         [](const testing::TestParamInfo<StoreCall>& info) { return info.param.name; });

// Forms that a driver's timer sends while F10 writes a store are forms sent from outside any callback: they
// are refused, as they would be on a page, and the save goes on to its reset with what the page showed.
TEST_F(DriverEventsTest, FormsSentByAnEventInASaveAreRefusedAndTheSaveGoesOn) {
  Choose(u"Mode", u"Busy");
  gAsker.slow = StoreKeeper::Step::kSave;
  static std::vector<Status> answers;  // the timer outlives the boot
  answers.clear();
  efi::Event::Timer(
      efi::TimerDelay::kPeriodic, efi::Milliseconds(10),
      [](efi::EventHandle, void*) EFIAPI {
        if (!gAsker.storing || !answers.empty()) return;
        auto* browser = efi::Locate<efi::FormBrowser2>();
        const efi::HiiHandle handle = gShelf.hiiHandle();
        answers.push_back(browser->SendForm(browser, &handle, 1, &kShelfFormSet, 0, nullptr, nullptr));
      },
      nullptr)
      .Release();
  Press(ScanCode::kF10);
  Click(u"Ok");
  ASSERT_TRUE(machine.RunUntil([] {
    return Shows(u"SendForm Unsupported") || Shows(u"On the Shelf") || !answers.empty();
  })) << DescribeVisibleTexts();
  EXPECT_TRUE(DoesNotShow(u"On the Shelf"));
  EXPECT_TRUE(Shows(u"SendForm Unsupported"));
  Press(sim::kEnter);
  ASSERT_TRUE(machine.RunUntil([this] { return machine.WasReset(); })) << DescribeVisibleTexts();
  EXPECT_THAT(answers, testing::ElementsAre(EFI_UNSUPPORTED));
  EXPECT_EQ(StoredVariable({u"Asker", kAskerFormSet}).value_or(Bytes()), MakeBytes({0xA1, 4}));
}

// Another driver's timer that sends its forms while a callback of the Asker runs, in a change of a value or
// in Load Previous Values, is no callback that sends them: it is refused, and what was under way ends first.
TEST_F(DriverEventsTest, FormsSentByAnEventInAnotherDriversCallbackAreRefused) {
  struct Case {
    const char* what;
    std::function<void()> start;
    bool* inCallback;
    const char16_t* mode;  // what the page shows afterwards
  };
  const Case kCases[] = {
      {"a change of a value", [this] { Choose(u"Mode", u"Busy"); }, &gAsker.changing, u"Busy"},
      {"Load Previous Values",
       [this] {
         gAsker.slowRetrieve = true;
         Press(ScanCode::kF2);
         Click(u"Ok");
       },
       &gAsker.retrieving, u"Calm"},
  };
  static std::vector<Status> answers;  // the timer outlives the boot
  static bool* inCallback = nullptr;
  const efi::Event timer = efi::Event::Timer(
      efi::TimerDelay::kPeriodic, efi::Milliseconds(10), [](efi::EventHandle, void*) EFIAPI {
        if (!inCallback || !*inCallback || !answers.empty()) return;
        auto* browser = efi::Locate<efi::FormBrowser2>();
        const efi::HiiHandle handle = gShelf.hiiHandle();
        answers.push_back(browser->SendForm(browser, &handle, 1, &kShelfFormSet, 0, nullptr, nullptr));
      });
  for (const Case& c : kCases) {
    answers.clear();
    inCallback = c.inCallback;
    c.start();
    ASSERT_TRUE(machine.RunUntil([] {
      return Shows(u"SendForm Unsupported") || Shows(u"On the Shelf") || !answers.empty();
    })) << c.what;
    EXPECT_TRUE(DoesNotShow(u"On the Shelf")) << c.what;
    EXPECT_TRUE(Shows(u"SendForm Unsupported")) << c.what;
    Press(sim::kEnter);
    Settle();
    EXPECT_THAT(answers, testing::ElementsAre(EFI_UNSUPPORTED)) << c.what;
    EXPECT_TRUE(Shows(u"Advanced\\Asker")) << c.what;
    EXPECT_EQ(ValueOf(u"Mode"), c.mode) << c.what;
  }
  inCallback = nullptr;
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

// A driver that guards its state while its forms are shown: the loop's stretches in them begin at its raised
// priority. The change that the driver was called in keeps its own.
class ChangePriorityTest : public FormTest {};

TEST_F(ChangePriorityTest, AChangeKeepsItsPriorityAcrossFormsThatADriverSent) {
  LoadForm([&] { Byte(u"Probe", 0, kCallback); });
  forms.onCallback = [](board::FormDriver::Call&) {
    const efi::TplGuard guard(TPL_CALLBACK);
    const SendFormWait waiting;
    const ChangeInProgress keyInTheForms;
    return EFI_SUCCESS;
  };
  BrowserUse event;
  const efi::Event signal = efi::Event::OnSignal(TPL_CALLBACK, BrowserUse::OnEvent, &event);
  {
    const ChangeInProgress key;
    ASSERT_EQ(InvokeConfigCallback(forms.Control(u"Probe"), CallbackKind::kFormOpen), EFI_SUCCESS);
    signal.Signal();
  }
  EXPECT_THAT(event.reads, testing::ElementsAre(Answer{EFI_NOT_READY, ""}));
}

}  // namespace
}  // namespace zentor
