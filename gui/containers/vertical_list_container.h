// The column that carries the rows of a setup page. Up, Down, the paging keys, Home and End move the
// focus, and the list scrolls to keep it in sight.
#pragma once

#include "gui/containers/list_container.h"

namespace zentor {

class CVerticalListContainer final : public CListContainer {
 public:
  explicit CVerticalListContainer(CView* parent);

  bool OnKeyAction(KeyAction action) override;
  void OnNotify(Notification code) override;

  // Jumps by the least amount that shows `height` pixels from the top of `item`.
  void RevealNow(const CView* item, int height);
  void ScrollToTop();

  // How many pixels of the list lie outside the visible area.
  int GetHiddenAbove() const { return -GetListView()->GetY(); }
  int GetHiddenBelow() const;

 private:
  void Step(FocusDirection direction);
  void GoToEnd(FocusDirection direction);
  void PageDown();
  void PageUp();
  void JumpBy(int distance);
  void RevealFocusReport();
  const CView* FindItemCutAt(int screenY) const;
};

}  // namespace zentor
