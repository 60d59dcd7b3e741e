// The fixture of the controls' tests: controls made from the theme's styles and bound as the front end does.
#pragma once

#include "data/layouts/theme.h"
#include "frontend/layout_reader.h"
#include "gui/text_element.h"
#include "tests/support/gui_test.h"

namespace zentor {

using efi::ScanCode;
using testing::ElementsAre;
using testing::IsEmpty;

class ControlsTest : public GuiTest {
 protected:
  ControlsTest() { Root()->SetBackgroundColor(theme::kPanelColor); }

  template <typename Control>
  Control* Make(const Style& style, CView* parent = Root()) {
    return Add<Control>(ReadLayoutGroup(style), parent);
  }

  // Bound to `events` and focusable.
  template <typename Control>
  Control* MakeInput(const Style& style, CView* parent = Root()) {
    auto* control = Make<Control>(style.Set(GUI_PROP_FOCUSABLE), parent);
    Bind(control);
    return control;
  }

  static void Give(CControl* control, GuiValueType type, GuiValue value, GuiValueRecord record = {}) {
    control->SetValueRecord(std::move(record));
    control->SetValueType(type);
    control->SetBoundData(std::move(value));
    control->UpdateStateVisuals();
    Settle();
  }

  void Focus(CControl* control) {
    App().SetFocus(control->GetView());
    events.clear();
  }

  static void Press(std::initializer_list<sim::Key> keys) {
    for (const sim::Key key : keys) GuiTest::Press(key);
  }
  using GuiTest::Press;

  // The numbers that came with the activate events since the last call.
  std::vector<uint64_t> TakeActivations() {
    std::vector<uint64_t> numbers;
    for (const ControlEvent& event : std::exchange(events, {})) {
      if (event.code == CTRL_EVENT_ACTIVATE) numbers.push_back(event.value.Number());
    }
    return numbers;
  }

  static std::vector<std::u16string> TextsOf(const CControl* control) {
    return VisibleTextsIn(control->GetView());
  }
};

}  // namespace zentor
