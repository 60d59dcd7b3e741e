// The fixture of the container tests: plain focusable items, and where the focus and the views are.
#pragma once

#include "gui/controls/button.h"
#include "tests/support/gui_test.h"

namespace zentor {

using enum efi::ScanCode;

inline LayoutPropertyList Place(int x, int y, int width, int height, const LayoutPropertyList& more = {}) {
  LayoutPropertyList properties = {
      {GUI_PROP_X, x}, {GUI_PROP_Y, y}, {GUI_PROP_WIDTH, width}, {GUI_PROP_HEIGHT, height}};
  properties.insert(properties.end(), more.begin(), more.end());
  return properties;
}

inline std::pair<int, int> PositionOf(const CView* view) { return {view->GetX(), view->GetY()}; }

class ContainerTest : public GuiTest {
 protected:
  using Views = std::vector<CView*>;

  // Buttons that are told apart by their ids: 0, 1, 2 and so on.
  Views AddItems(CControl* container, int count, int width = 100, int height = 30) {
    Views items;
    while (std::ssize(items) < count) {
      items.push_back(Add<CButton>(Place(0, 0, width, height), container->GetContentView())->GetView());
      items.back()->SetId(nextId_++);
    }
    Settle();
    return items;
  }

  static int FocusedId() { return App().GetFocusedView() ? App().GetFocusedView()->GetId() : -1; }

  // The focused item after each key, once any scrolling has ended.
  static std::vector<int> Walk(std::initializer_list<sim::Key> keys) {
    std::vector<int> ids;
    for (const sim::Key key : keys) {
      Press(key);
      RunFor(150);
      ids.push_back(FocusedId());
    }
    return ids;
  }

 private:
  int nextId_ = 0;
};

}  // namespace zentor
