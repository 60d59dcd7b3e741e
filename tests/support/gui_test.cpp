/*
 * Brings the GUI up without the setup driver and runs its loop by hand, one pass at a time. The
 * constructor opens the window, puts the scripted pointer in place and lets the screen settle; the
 * destructor undoes this. Key and pointer actions hand over one input and then call Settle, so a
 * test sees the finished effect when they return. Callbacks of bound controls gather in `events`,
 * and drawn areas in the simulated screen, until a Take function empties them.
 */
#include "tests/support/gui_test.h"

#include "base/scoped_value.h"
#include "board/image_resources.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "engine/hii_strings.h"
#include "frontend/item_tree.h"
#include "gui/font_table.h"
#include "gui/frame_buffer.h"
#include "gui/main_window.h"
#include "gui/screen_manager.h"
#include "include/protocols/image_resource.h"
#include "sim/clock.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"

namespace zentor {
namespace {

// Settle gives up after eight passes, so a view that asks for a repaint in each pass cannot hang
// the test.
constexpr int kMaxSettlingPasses = 8;

void RegisterSetupStrings() {
  const Bytes strings = ReadHostFile(BuildPath("data/string.hii"));
  auto* database = efi::Locate<efi::HiiDatabase>();
  ASSERT_EQ(database->NewPackageList(database, reinterpret_cast<const efi::HiiPackageList*>(strings.data()),
                                     nullptr, &gEngineHiiHandle),
            EFI_SUCCESS);
}

}  // namespace

void OpenBareGui() {
  // The volume must be there first, as it holds the images and fonts. The window comes last
  // because it takes its size from the initialized frame buffer.
  Machine().AddSetupVolume();
  RegisterSetupStrings();
  board::InstallImageResources();
  ASSERT_EQ(efi::Locate<ImageResourceProtocol>()->OpenPackage(&kImagePackageGuid), EFI_SUCCESS);
  CFrameBuffer& frameBuffer = CFrameBuffer::GetInstance();
  frameBuffer.Initialize(efi::Locate<efi::GraphicsOutput>());
  LoadFontFiles();
  CMainWindow::GetInstance().Open(frameBuffer.GetScreenWidth(), frameBuffer.GetScreenHeight());
}

GuiTest::GuiTest() {
  OpenBareGui();
  CScreenManager::GetInstance().pointerView->SetVisible(false);
  App().pointerSource = &pointer_;
  Settle();
  // Drops the areas drawn while opening, so that they do not turn up in the test's first
  // TakeBlits().
  TakeBlits();
}

GuiTest::~GuiTest() {
  // The application outlives the fixture and would be left with a dangling pointer to `pointer_`.
  App().pointerSource = nullptr;
  CMainWindow::GetInstance().Close();
  FreeFontFiles();
}

CView* GuiTest::Root() { return CMainWindow::GetInstance().GetView(); }

void GuiTest::Bind(CControl* control) {
  // One item serves all bound controls. It is static, so the context outlives the fixture; the
  // callback holds `this` and must not run after that.
  static SetupItemData item;
  control->SetCallbackContext(&item);
  control->SetEventCallback([this](SetupItemData*, ControlEvent& event) { events.push_back(event); });
}

std::vector<ControlEventCode> GuiTest::TakeEventCodes() {
  std::vector<ControlEventCode> codes;
  for (const ControlEvent& event : std::exchange(events, {})) codes.push_back(event.code);
  return codes;
}

void GuiTest::RunPass() {
  const ScopedValue once(gGuiSinglePass, true);
  App().RunModal();
}

void GuiTest::Settle() {
  int passes = 0;
  // One pass always runs, even with no drawing requested, so that input just handed over is taken.
  do {
    RunPass();
  } while ((App().IsRequested(GUI_EVENT_UPDATE) || App().IsRequested(GUI_EVENT_PAINT)) &&
           ++passes < kMaxSettlingPasses);
}

void GuiTest::RunFor(int milliseconds) {
  for (const uint64_t end = sim::Now() + efi::Milliseconds(milliseconds); sim::Now() < end;) RunPass();
  Settle();
}

void GuiTest::Press(sim::Key key) {
  sim::QueueKey(key);
  Settle();
}

void GuiTest::Type(std::u16string_view text) {
  for (const char16_t character : text) Press(character);
}

void GuiTest::Report(const PointerState& state) {
  pointer_.next = state;
  Settle();
}

void GuiTest::Click(int x, int y) {
  MoveTo(x, y);
  Report({.x = x, .y = y, .left = true});
  MoveTo(x, y);
}

void GuiTest::Click(const CView* view) {
  Click(view->GetScreenX() + view->GetWidth() / 2, view->GetScreenY() + view->GetHeight() / 2);
}

void GuiTest::Drag(int fromX, int fromY, int toX, int toY) {
  constexpr int kSteps = 4;  // a fling takes five
  MoveTo(fromX, fromY);
  // Five reports with the button down: a drag from 0 to 100 passes 0, 25, 50, 75 and 100.
  for (int step = 0; step <= kSteps; ++step) {
    Report({.x = fromX + (toX - fromX) * step / kSteps,
            .y = fromY + (toY - fromY) * step / kSteps,
            .left = true});
  }
  MoveTo(toX, toY);
}

std::vector<GuiRect> GuiTest::TakeBlits() {
  std::vector<GuiRect> areas;
  for (const sim::Area& area : std::exchange(sim::GetScreen().blits, {}))
    areas.push_back(GuiRect::At(area.x, area.y, area.width, area.height));
  return areas;
}

void PrintTo(const GuiRect& rect, std::ostream* out) {
  *out << '(' << rect.left << ',' << rect.top << ")-(" << rect.right << ',' << rect.bottom << ')';
}

}  // namespace zentor
