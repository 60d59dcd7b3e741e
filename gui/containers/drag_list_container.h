// A scrolling column or row whose items the user reorders by dragging. It is bound to the ids of its
// items, and reports them in their new order after each drop.
#pragma once

#include "gui/containers/reorder_layout.h"
#include "gui/containers/scrolling_container.h"

namespace zentor {

class CDragListLayout final : public CReorderLayout {
 public:
  // The axis, start offset and spacing; they take effect with the next Apply.
  void SetMetrics(const ControlStyle& style);

  Axis GetAxis() const override { return axis_; }
  // Of the items along the axis, with the start offset at both ends.
  int GetContentExtent() const { return contentExtent_; }

 private:
  void Arrange(CView* view) override;
  void KeepDragOnAxis(const CView* item) const;

  Axis axis_ = kVerticalAxis;
  int startOffset_ = 0;
  int spacing_ = 0;
  int contentExtent_ = 0;
};

class CDragListContainer final : public CScrollingContainer {
 public:
  explicit CDragListContainer(CView* parent);

  void ApplyProperties(LayoutProperties properties) override;
  void SetBoundData(GuiValue ids) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnNotify(Notification code) override;
  void OnWidthChanged() override { FitViews(); }
  void OnHeightChanged() override { FitViews(); }

  // For after the items have been rebuilt.
  void ResetScroll();

 private:
  void FitViews();
  void Step(FocusDirection direction);

  CDragListLayout* layout_;
};

}  // namespace zentor
