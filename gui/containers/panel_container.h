// A card whose children are placed by the free layout: the body of a dialog, or one row of a page. It is
// highlighted while the pointer or the focus is inside it, and can follow its content in height.
#pragma once

#include "gui/containers/container.h"

namespace zentor {

class CFreeLayout;

// The values of GUI_PROP_CORNER_MODE. In all but the first, Left and Right cycle inside the panel.
enum class PanelMode {
  kOpen = 0,
  kCycleWithTab = 1,
  kCycle = 2,
  kBottomRight = 3,  // the children are placed from that corner
};

class CPanelContainer final : public CContainer {
 public:
  explicit CPanelContainer(CView* parent);

  CView* GetContentView() override { return body_; }
  void ApplyProperties(LayoutProperties properties) override;
  bool OnKeyAction(KeyAction) override { return false; }
  void OnNotify(Notification code) override;
  void OnMovedY() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void OnDescendantFocus(bool focusIn);
  void ShowHighlight(Argb color);
  void HideHighlight();

  CView* backdrop_;
  CView* body_;
  CFreeLayout* layout_;
  PanelMode mode_ = PanelMode::kOpen;
  bool followsContent_ = false;
  bool holdsFocus_ = false;
};

}  // namespace zentor
