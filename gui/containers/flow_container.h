// Lays its items out in rows that wrap like words, and lets the user reorder a row by dragging. After a
// drop the keyboard visits the items from left to right.
#pragma once

#include "gui/containers/container.h"
#include "gui/containers/reorder_layout.h"

namespace zentor {

class CFlowLayout final : public CReorderLayout {
 public:
  // The margins and the gaps between columns and rows; they take effect with the next Apply.
  void SetMetrics(const ControlStyle& style);

 private:
  Axis GetAxis() const override { return kHorizontalAxis; }
  bool HasRows() const override { return true; }
  void Arrange(CView* view) override;
  void KeepDragInsideMargins(const CView* view, const CView* item) const;

  int leftMargin_ = 0;
  int topMargin_ = 0;
  int columnGap_ = 0;
  int rowGap_ = 0;
};

class CFlowContainer final : public CBodyContainer {
 public:
  explicit CFlowContainer(CView* parent);

  void ApplyProperties(LayoutProperties properties) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnNotify(Notification code) override;

 private:
  CFlowLayout* layout_;
};

}  // namespace zentor
