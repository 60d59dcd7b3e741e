// An ORDERED_LIST question: one option on each row, rearranged in a popup with + and - or by dragging.
#pragma once

#include "textui/setup/one_of_control.h"

namespace zentor {

// The base's selection is the list cursor here, and its options stand in the stored order.
class OrderedListControl : public OneOfControl {
 public:
  int GetControlHeight(const FrameDescriptor& frame) override;

 protected:
  void DrawContent() override;
  Status OnInput(ActionData& action, KeyAction meaning) override;
  void ReadOptions() override;
  void OnPopupClosed(std::optional<size_t> choice) override;

 private:
  void ShowOrderInPopup();
  Status MoveEntry(int direction);
  Status Drag(const PointerEvent& pointer);

  bool dragging_ = false;
};

}  // namespace zentor
