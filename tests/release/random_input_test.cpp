// Somebody who presses and clicks at random, from power-on and through every reset.
//
// Each seed is one PC and kInputsPerSeed inputs. ZENTOR_INPUTS sets the number of inputs in all, ZENTOR_SEED
// the first seed, and ZENTOR_TRACE=1 prints every input.
#include "base/byte_reader.h"
#include "base/format.h"
#include "board/forms/stores.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "frontend/change_log.h"
#include "frontend/dialogs/exit_commands.h"
#include "frontend/page_display.h"
#include "frontend/pages/advanced_page.h"
#include "frontend/pages/form_pages.h"
#include "gui/external_surface_item.h"
#include "include/form_page_view.h"
#include "include/on_screen_keyboard.h"
#include "include/passwords.h"
#include "include/string_lookup.h"
#include "sim/handles.h"
#include "sim/processor.h"
#include "sim/screen.h"
#include "sim/variables.h"
#include "tests/release/fault_run.h"
#include "tests/support/engine_test.h"
#include "tests/update/bios_images.h"
#include "tests/update/net/network_test.h"

// Absent in a build without the sanitizers.
extern "C" [[gnu::weak]] void __sanitizer_symbolize_global(void* address, const char* format, char* name,
                                                           size_t size);

namespace zentor {
namespace {

using enum efi::ScanCode;
using sim::kBackspace;
using sim::kEnter;
using sim::kTab;

constexpr uint64_t kInputsPerSeed = 400;
constexpr uint64_t kUsualInputs = 2 * kInputsPerSeed;

// After so many inputs outside setup, a password that nobody knows is in the way.
constexpr int kPatience = 25;

const sim::Key kMovingKeys[] = {
    kUp,    kUp,   kDown, kDown,   kDown,     kDown, kLeft, kRight,
    kRight, kHome, kEnd,  kPageUp, kPageDown, kTab,  kTab,  {kTab, efi::kLeftShift}};
const sim::Key kEditingKeys[] = {
    u'+', u'+',       u'-',    u'-',    u' ', u'0',      u'7',
    u'f', kBackspace, kDelete, kInsert, u'ß', u'\u4E2D', {u'a', efi::kLeftControl}};
constexpr efi::ScanCode kHotKeys[] = {kF1, kF2, kF3, kF3, kF4,  kF5,  kF6, kF6,
                                      kF7, kF7, kF8, kF9, kF10, kF11, kF12};
const sim::Key kPostKeys[] = {kDelete, kDelete, kDelete, kDelete, kF2, kF8,
                              kTab,    kEnter,  kEscape, kDown,   kUp};
constexpr std::u16string_view kWords[] = {
    u"abc\r",         u"abc\rabc\r\r", u"abc\rabc\rabc\r\r", u"abc\r\r\r\r", u"bo\r",
    u"er\r",          u"1\r",          u"\b\b\b\b\b42\r",    u"-1\r",        u"99999999999999999999999\r",
    u"10\t1\t2\t3\t", u"%s\\..\r"};

// What a visit is about. Left to chance alone, it would hardly ever get that deep.
const std::vector<std::u16string_view> kErrands[] = {
    {u"Tool", u"Zentor Brevo Flash Utility", u"via Storage", u"via Storage", u"Next"},
    {u"Tool", u"Zentor Brevo Flash Utility", u"via Storage", u"via Storage", u"Next", u"new.CAP", u"Yes"},
    {u"Tool", u"Zentor Brevo Flash Utility", u"via Internet", u"via Internet", u"Next"},
    {u"Tool", u"Zentor Brevo Flash Utility", u"via Internet", u"via Internet", u"DHCP", u"Next"},
    {u"Tool", u"Zentor User Profile", u"Zentor User Profile"},
    {u"Main", u"Security", u"Administrator Password"},
    {u"Main", u"Security", u"Alpha", u"Set User Password"},
    {u"Boot", u"Hard Drive"},
    {u"Boot", u"Secure Boot"},
    {u"Advanced"},
    {u"Exit"},
    {u"Search on FAQ"},
    {u"My Favorites"},
};

struct UpdateFiles {
  const Bytes image = MakeBiosImage(GoodFlashDriver());
  const Bytes archive = MakeZip("UPDATE01.CAP", image);
};

// For the trace: the variable that holds the tree on top, and on the advanced page the form's path.
std::string PlaceName() {
  static std::array<char, 100> name;
  if (!IsInSetup()) return "POST";
  name = {};
  ItemTree::ForEach([](ItemTree& tree) {
    if (tree.IsShown() && __sanitizer_symbolize_global)
      __sanitizer_symbolize_global(&tree, "%g", name.data(), name.size());
  });
  const std::u16string path =
      gAdvancedPageTree.IsShown() ? BuildPagePath(ShownFormPageNumber().value_or(0)) : u"";
  return Format("%a %s", name[0] ? name.data() : "a box", path);
}

class RandomUser {
 public:
  RandomUser(Machine& machine, uint64_t seed, const UpdateFiles& files) : machine_(machine), dice_(seed) {
    sim::Drive& stick = AddDrives();
    stick.PutFile(u"new.CAP", files.image);
    stick.PutFile(u"folder\\deeper\\cut short.CAP", ByteSpan(files.image).first(files.image.size() / 2));
    stick.PutFile(u"rubbish.CMO", dice_.RandomBytes(300));
    stick.PutFile(u"Shellx64.efi", sim::MakeImage("shell", [](efi::Handle) { return EFI_SUCCESS; }));
    sticks_ = {&stick, &sim::AddDrive({.label = u"LOCKED", .readOnly = true})};
    internet_.files[kIndexPath] = IndexOf(1302, "/rom.zip");
    internet_.files["/rom.zip"] = {.body = files.archive};
    if (dice_.OneIn(8))
      sim::SetScreenModes({dice_.OneIn(2) ? sim::ScreenSize{800, 600} : sim::ScreenSize{1280, 800}});
  }

  // Until the machine resets or boots, or the user gives up on getting into setup. Returns the inputs made.
  uint64_t Use(uint64_t mostInputs) {
    machine_.InstallBoard();
    if (dice_.OneIn(2)) EnableNetworkStack();
    if (dice_.OneIn(8)) RemoveSomeProtocols();
    if (dice_.OneIn(8)) RefuseSomeWrites();
    machine_.PowerOn();
    for (int outside = 0; inputs_ < mostInputs && !sim::IsHalted(); sim::GetScreen().blits.clear()) {
      if (IsInSetup()) {
        outside = 0;
        ActInSetup();
      } else if (++outside < kPatience) {
        dice_.OneIn(4) ? Type(u"abc\r") : Press(dice_.Pick(kPostKeys));
        machine_.RunFor(efi::Milliseconds(400));
      } else {
        ClearPasswords();
        break;
      }
    }
    ExpectWayBack();
    return inputs_;
  }

 private:
  struct Point {
    int x;
    int y;
  };

  struct Habit {
    int weight;
    void (*act)(RandomUser& user);
  };

  void ActInSetup() {
    static constexpr Habit kHabits[] = {
        {60, [](RandomUser& user) { user.Press(user.dice_.Pick(kMovingKeys)); }},
        {30, [](RandomUser& user) { user.Press(kEnter); }},
        {8, [](RandomUser& user) { user.Press(kEscape); }},
        {20, [](RandomUser& user) { user.Press(user.dice_.Pick(kEditingKeys)); }},
        {10, [](RandomUser& user) { user.Press(user.dice_.Pick(kHotKeys)); }},
        {5, [](RandomUser& user) { user.Type(user.dice_.Pick(kWords)); }},
        {4, [](RandomUser& user) { user.TypeAhead(); }},
        {50, [](RandomUser& user) { user.Click(user.SomeControl()); }},
        {6, [](RandomUser& user) { user.Click(user.Anywhere()); }},
        {3, [](RandomUser& user) { user.Click(user.SomeControl(), sim::Button::kRight); }},
        {3, [](RandomUser& user) { user.PressKeyWithButtonHeld(); }},
        {8, [](RandomUser& user) { user.Drag(); }},
        {5, [](RandomUser& user) { user.TurnWheel(); }},
        {2, [](RandomUser& user) { user.Linger(); }},
        {5, [](RandomUser& user) { user.RunErrand(); }},
        {8, [](RandomUser& user) { user.JumpToSomeSetting(); }},
        {1, [](RandomUser& user) { user.ChangeSticks(); }},
        {2, [](RandomUser& user) { user.CallRareCommand(); }},
    };
    int total = 0;
    for (const Habit& habit : kHabits) total += habit.weight;
    const Habit* habit = kHabits;
    for (int roll = dice_.Below(total); roll >= habit->weight; ++habit) roll -= habit->weight;
    habit->act(*this);
  }

  void Count(const std::string& input) {
    if (sim::IsHalted()) return;
    ++inputs_;
    if (tracing_) std::fprintf(stderr, "%s: %s\n", PlaceName().c_str(), input.c_str());
  }

  void Queue(sim::Key key) {
    Count(Format("key %d/%d", static_cast<int>(key.key.scanCode), static_cast<int>(key.key.character)));
    sim::QueueKey(key);
  }

  // The next input may come at once, in the middle of an animation.
  void AwaitKeysTaken() {
    const bool taken =
        machine_.RunUntil([] { return !sim::HasQueuedKeys() || !IsInSetup(); }, efi::Seconds(300));
    EXPECT_TRUE(taken || sim::IsHalted()) << "setup reads no keys:" << DescribeVisibleTexts();
    machine_.RunFor(efi::Milliseconds(dice_.OneIn(4) ? 200 : 20));
  }

  void Press(sim::Key key) {
    Queue(key);
    AwaitKeysTaken();
  }

  void Type(std::u16string_view text) {
    for (const char16_t character : text) Press(character);
  }

  void TypeAhead() {
    Queue(dice_.OneIn(2) ? sim::Key(kEnter) : dice_.Pick(kHotKeys));
    Queue(dice_.OneIn(2) ? sim::Key(kEnter) : dice_.Pick(kMovingKeys));
    Press(dice_.OneIn(2) ? kEscape : dice_.Pick(kHotKeys));
  }

  Point Within(GuiRect area) {
    return {area.left + dice_.Below(area.Width()), area.top + dice_.Below(area.Height())};
  }

  static GuiRect WholeScreen() { return GuiRect::At(0, 0, sim::GetScreen().width, sim::GetScreen().height); }

  Point Anywhere() { return Within(WholeScreen()); }

  // On the on-screen keyboard, or on a text or a control of the page or dialog on top.
  Point SomeControl() {
    auto* keyboard = efi::Locate<OnScreenKeyboardProtocol>();
    if (keyboard && keyboard->shown && dice_.OneIn(2))
      return Within(GetKeyboardBounds(*keyboard).Grown(20).Intersection(WholeScreen()));
    if (!gShownTree || !gShownTree->view) return Anywhere();
    std::vector<GuiRect> places;
    for (const ScreenText& text : VisibleTexts()) {
      if (text.view->IsInside(gShownTree->view.get())) places.push_back(text.bounds);
    }
    ForEachNode(*gShownTree, [&](const SetupItemNode& node) {
      const bool acts =
          node.item.on.activate || node.item.on.change || node.item.kind == ItemKind::kControlValue;
      if (!acts || !node.view || !node.view->IsShown()) return;
      const GuiRect place = node.view->GetBounds().Intersection(WholeScreen());
      if (!place.IsEmpty()) places.insert(places.end(), 2, place);
    });
    return places.empty() ? Anywhere() : Within(dice_.Pick(places));
  }

  void Click(Point at, sim::Button button = sim::Button::kLeft) {
    Count(Format("click %d at %d, %d", static_cast<int>(button), at.x, at.y));
    machine_.Click(at.x, at.y, button);
    if (dice_.OneIn(8)) Click(at);
  }

  void PressKeyWithButtonHeld() {
    const Point at = SomeControl();
    Count(Format("hold at %d, %d", at.x, at.y));
    machine_.MoveTo(at.x, at.y);
    machine_.Hold(sim::Button::kLeft);
    machine_.MoveTo(at.x, std::max(at.y - dice_.Below(30), 0));
    TypeAhead();
    machine_.Hold(sim::Button::kNone);
  }

  void Drag() {
    const Point from = SomeControl();
    const Point to = dice_.OneIn(2)
                         ? Anywhere()
                         : Within(GuiRect::At(from.x, from.y, 1, 1).Grown(90).Intersection(WholeScreen()));
    Count(Format("drag from %d, %d to %d, %d", from.x, from.y, to.x, to.y));
    machine_.Drag(from.x, from.y, to.x, to.y);
  }

  void TurnWheel() {
    Count("wheel");
    machine_.Wheel(dice_.OneIn(2) ? 1 : -1);
  }

  // Long enough for a tooltip and the timers.
  void Linger() {
    const Point at = SomeControl();
    machine_.MoveTo(at.x, at.y);
    machine_.RunFor(efi::Seconds(2));
  }

  bool ReachAdvancedPage() {
    if (!IsOnMainPage()) Press(kEscape);
    if (IsOnMainPage() && !gAdvancedPageTree.IsShown()) Press(kF7);
    return gAdvancedPageTree.IsShown();
  }

  // Any form that the board has, in any language.
  void JumpToSomeSetting() {
    if (!ReachAdvancedPage()) return;
    const auto controls = ListPresentControls();
    const std::shared_ptr<ControlRecord> control = dice_.Pick(controls);
    if (!control->question || !IsReportedControl(*control)) return;
    if (tracing_) std::fprintf(stderr, "jump to question %d\n", control->questionId);
    machine_.Start([control] { JumpToControl(*control); });
    Press(kEnter);
  }

  void RunErrand() {
    if (!ReachAdvancedPage()) return;
    for (const std::u16string_view step : dice_.Pick(kErrands)) {
      machine_.RunFor(efi::Milliseconds(400));
      if (const auto text = FindText(step)) Click({text->CenterX(), text->CenterY()});
    }
  }

  void ChangeSticks() {
    if (tracing_) std::fprintf(stderr, "sticks change\n");
    if (sticks_.empty() || dice_.OneIn(2)) {
      return sticks_.push_back(&sim::AddDrive({.capacity = dice_.OneIn(2) ? 4096u : 1u << 26}));
    }
    const auto stick = sticks_.begin() + dice_.Below(sticks_.size());
    (*stick)->Unplug();
    sticks_.erase(stick);
  }

  // No key or button of this board leads to these.
  void CallRareCommand() {
    if (!gAdvancedPageTree.IsShown()) return;
    if (tracing_) std::fprintf(stderr, "rare command\n");
    if (dice_.OneIn(2)) return void(machine_.Start([] { IgnoreError(ToggleOnScreenKeyboard()); }));
    machine_.Start(OnExitHotKey);
    Press(kEnter);
  }

  static void EnableNetworkStack() {
    using namespace board;
    auto setup = StoredValue<SetupSettings>(SetupSettings::kVariable).value();
    setup.csmState = 0;
    EXPECT_EQ(efi::WriteValue(SetupSettings::kVariable, efi::kNvBs, setup), EFI_SUCCESS);
    EXPECT_EQ(efi::WriteValue(NetworkSettings::kVariable, efi::kNvBs, NetworkSettings{.enabled = 1}),
              EFI_SUCCESS);
  }

  void RemoveSomeProtocols() {
    for (const Guid& protocol : InstalledProtocols()) {
      if (IsOptional(protocol) && dice_.OneIn(3)) sim::RemoveProtocol(protocol);
    }
  }

  void RefuseSomeWrites() {
    sim::OnVariableWrite(
        [this](const efi::VariableName&) { return dice_.OneIn(10) ? EFI_OUT_OF_RESOURCES : EFI_SUCCESS; });
  }

  // As the board's jumper would.
  static void ClearPasswords() {
    const InstalledPasswords installed = GetInstalledPasswords();
    if (installed.user || installed.admin) IgnoreError(efi::DeleteVariable(variables::kEngineSetup));
  }

  // Wherever he has got to, the keyboard leads out of it.
  void ExpectWayBack() {
    const auto isOut = [] { return !IsInSetup() || IsOnMainPage() || ShowsStartMenu(); };
    for (int step = 0; step < 200 && !isOut(); ++step) {
      machine_.Press(dice_.OneIn(3) ? sim::Key(kEnter) : kEscape);
      machine_.RunFor(efi::Seconds(1));
    }
    EXPECT_TRUE(isOut()) << DescribeVisibleTexts();
  }

  static bool ShowsStartMenu() { return ShowsText(GetHiiString(StringId::kStartMenuNotice)); }

  Machine& machine_;
  Dice dice_;
  Internet internet_;
  std::vector<sim::Drive*> sticks_;
  uint64_t inputs_ = 0;
  const bool tracing_ = NumberFromEnvironment("ZENTOR_TRACE", 0);
};

// The inputs made, up to the boot that failed if one did.
uint64_t UseOnePc(uint64_t seed, const UpdateFiles& files) {
  SCOPED_TRACE(Format("ZENTOR_SEED=%d ZENTOR_INPUTS=1", seed));
  Dice bootSeeds(seed);
  Bytes nvram;
  uint64_t inputs = 0;
  while (inputs < kInputsPerSeed) {
    const int bootSeed = bootSeeds.Below(INT32_MAX);
    const auto result = RunBoot(nvram, [&](Machine& machine, ByteWriter& report) {
      static RandomUser user(machine, bootSeed, files);
      report.U64(user.Use(kInputsPerSeed - inputs));
    });
    if (!result) break;
    nvram = result->nvram;
    inputs += ByteReader(result->report).U64();
  }
  return inputs;
}

TEST(RandomInput, NeverCrashesHangsOrLeaks) {
  const UpdateFiles files;
  const uint64_t firstSeed = NumberFromEnvironment("ZENTOR_SEED", 1);
  const uint64_t seeds =
      (NumberFromEnvironment("ZENTOR_INPUTS", kUsualInputs) + kInputsPerSeed - 1) / kInputsPerSeed;
  uint64_t inputs = 0;
  for (uint64_t seed = firstSeed; seed < firstSeed + seeds; ++seed) inputs += UseOnePc(seed, files);
  std::printf("%lu inputs\n", inputs);
}

}  // namespace
}  // namespace zentor
