// Turns the application's pointer readings into events for views: it tracks the pressed and the
// hovered view, and decides what is a click.
#pragma once

#include <optional>
#include <vector>

#include "gui/pointer_listener.h"
#include "gui/weak_view.h"

namespace zentor {

class CMouseDispatcher final : public PointerListener {
 public:
  static CMouseDispatcher& GetInstance();

  // Hit tests start from the root pushed last; without one the pointer is ignored.
  void PushTargetRoot(CView* root);
  void PopTargetRoot();

  void OnPointerMove(int x, int y) override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightDown(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnThirdButton(int x, int y) override;
  void ClearHover() override { hover_ = nullptr; }
  void CancelPress() override;

  // While a click that moved the focus is delivered: the view that had the focus before it.
  CView* FocusBeforeClick() const { return focusBeforeClick_; }

 private:
  struct Press {
    int x;
    int y;
  };

  CMouseDispatcher();
  WeakView ViewAt(int x, int y) const;

  std::vector<WeakView> rootStack_;
  WeakView captured_;
  WeakView hover_;
  std::optional<Press> press_;
  unsigned cancellations_ = 0;
  WeakView focusBeforeClick_;
};

}  // namespace zentor
