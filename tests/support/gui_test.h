// The fixture for views and controls on their own: a 1024 x 768 screen with the main window, the real fonts
// and artwork, a keyboard and a pointer, but no setup. Every action runs the loop until it has been drawn.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui/application.h"
#include "gui/control.h"
#include "sim/keyboard.h"
#include "sim/screen.h"
#include "tests/support/reference_images.h"
#include "tests/support/screen_texts.h"

namespace zentor {

// Powers the simulator on and gives the GUI what it needs, up to an open main window.
void OpenBareGui();

class GuiTest : public testing::Test {
 protected:
  GuiTest();
  ~GuiTest() override;

  // The page host. The screen is black where nothing is on it.
  static CView* Root();
  static CGuiApplication& App() { return CGuiApplication::GetInstance(); }

  // Creates a control, applies the properties, and registers it for the focus, as the front end would.
  template <typename Control = CControl>
  Control* Add(const LayoutPropertyList& properties, CView* parent = Root()) {
    Control* control = Create<Control>(parent);
    control->ApplyProperties(properties);
    control->SetState(DisplayState::kNormal);
    control->UpdateFocusRegistration();
    return control;
  }
  // Gives the control a context, and a callback that appends to `events`.
  void Bind(CControl* control);
  std::vector<ControlEventCode> TakeEventCodes();

  static void RunPass();  // takes 10 ms when no key is waiting
  static void Settle();   // passes until nothing is left to draw; animations run on
  static void RunFor(int milliseconds);

  static void Press(sim::Key key);
  static void Type(std::u16string_view text);

  // The pointer image stays hidden, and so out of the pictures.
  void Report(const PointerState& state);
  void MoveTo(int x, int y) { Report({.x = x, .y = y}); }
  void Click(int x, int y);
  void Click(const CView* view);
  void Drag(int fromX, int fromY, int toX, int toY);  // slowly enough not to fling

  // 0xRRGGBB
  static uint32_t ColorAt(int x, int y) { return sim::GetScreen().ColorAt(x, y); }
  // The areas that reached the screen since the last call.
  static std::vector<GuiRect> TakeBlits();

  std::vector<ControlEvent> events;

 private:
  struct ScriptedPointer : PointerSource {
    std::optional<PointerState> GetState() override { return std::exchange(next, std::nullopt); }
    std::optional<PointerState> next;
  };

  ScriptedPointer pointer_;
};

void PrintTo(const GuiRect& rect, std::ostream* out);

}  // namespace zentor
