// A handler whose view has a frame (shadow, border and fill) and an inner view within its margins,
// and which can hand a press to one of the drag helpers.
#pragma once

#include "gui/drag.h"
#include "gui/event_handler.h"
#include "gui/geometry.h"
#include "gui/view.h"

namespace zentor {

class CWidget : public CEventHandler {
 public:
  explicit CWidget(CView* parent);

  CWidget* AsWidget() override { return this; }
  CView* GetInnerView() const { return innerView_; }  // clips its children

  void Paint(SkCanvas& canvas) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  // Both redraw the view if the colour is another.
  void SetBorderColor(Argb color);
  void SetFillColor(Argb color);

  int innerMarginX = 30;
  int innerMarginY = 30;
  Argb fillColor = 0x80FFFFFF;
  Argb borderColor = 0xFF404040;
  Argb shadowColor = 0xFF000000;
  int cornerRadius = 5;
  int frameInset = 10;

  // The first of these that is set takes a press.
  bool useDragMover = false;
  bool useDragResizer = false;
  bool useDragScroller = false;
  CDragMover dragMover;
  CDragResizer dragResizer;
  CDragScroller dragScroller;

 private:
  CView* innerView_ = nullptr;
};

}  // namespace zentor
