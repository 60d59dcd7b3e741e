// One rectangular area of a text-mode page. It lays its controls out in rows, keeps the focus and the
// window of controls that are in sight, and scrolls.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "textui/ui_control.h"

namespace zentor {

class UiFrame : public UiObject {
 public:
  UiFrame(const FrameDescriptor& descriptor, PageNumber page) : descriptor_(descriptor), page_(page) {}

  // Initialises the control, gives it a row, and the focus if no other has it. Null when it declines.
  UiControl* AddControl(std::unique_ptr<UiControl> control, const ControlRecord& record);

  Status Draw() override;
  Status HandleAction(ActionData& action) override;

  const FrameDescriptor& descriptor() const { return descriptor_; }
  const std::vector<std::unique_ptr<UiControl>>& controls() const { return controls_; }
  std::optional<size_t> focusIndex() const { return focus_; }
  UiControl* FocusedControl() const { return focus_ ? controls_[*focus_].get() : nullptr; }
  bool HasActiveControl() const { return focus_ && controls_[*focus_]->active; }

  // Focuses the control and brings it into sight. False when it refuses.
  bool JumpTo(size_t index);
  void ReturnToTop();

 private:
  enum Direction : int { kUp = -1, kDown = 1 };

  // In rows from the top of the frame.
  struct Thumb {
    int row = 0;
    int length = 0;
  };

  int count() const { return static_cast<int>(controls_.size()); }
  // The last row of a frame stays empty.
  int usableRows() const { return descriptor_.bounds.height - 1; }
  int WindowEdge(Direction side) const { return side == kUp ? first_ : last_; }
  int RowsBefore(int index) const;

  void MeasureControls();
  void PlaceControls();
  int ComputeFrameWindow(int from, Direction direction) const;
  void ShowWindowFrom(int index, Direction direction);
  std::optional<int> NextVisible(int from, Direction direction) const;

  bool FocusFrameControl(int index);
  bool FocusInWindow(int from, Direction direction);
  void ClearFocus();
  Status MoveFocus(Direction direction);
  bool Scroll(Direction direction);
  Status HandleNavigation(KeyAction meaning);

  Thumb ComputeThumb() const;
  void DrawScrollBar() const;

  FrameDescriptor descriptor_;
  PageNumber page_;
  std::vector<std::unique_ptr<UiControl>> controls_;
  std::vector<int> rows_;  // Of each control as last measured; 0 for a hidden one.
  std::optional<size_t> focus_;
  int first_ = 0;
  int last_ = 0;
};

}  // namespace zentor
