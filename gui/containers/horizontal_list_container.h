// A row of tabs or buttons. The arrow keys step through it, wrapping at the ends unless told not to, and
// can activate each item as it gets the focus.
#pragma once

#include "gui/containers/list_container.h"

namespace zentor {

class CHorizontalListContainer final : public CListContainer {
 public:
  explicit CHorizontalListContainer(CView* parent);

  void ApplyProperties(LayoutProperties properties) override;
  bool OnKeyAction(KeyAction action) override;
  void OnNotify(Notification code) override;

 private:
  bool Step(FocusDirection direction);

  bool activateOnMove_ = false;
  bool noWrap_ = false;
};

}  // namespace zentor
