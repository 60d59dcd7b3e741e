// Puts each child at the first free place, scanning from a corner and wrapping into rows. Children that
// position themselves (NoParentRelayout) stay where they are, as obstacles.
#pragma once

#include <span>

#include "gui/containers/ordered_layout.h"
#include "gui/geometry.h"

namespace zentor {

struct ControlStyle;

class CFreeLayout final : public COrderedLayout {
 public:
  // These take effect with the next Apply.
  void SetMetrics(const ControlStyle& style);  // the margins and spacings, scaled to the screen
  void SetFromBottomRight(bool on) { fromBottomRight_ = on; }

  // Of the children before the first hidden one, with both margins.
  int GetContentHeight() const { return contentHeight_; }

 private:
  void Arrange(CView* view) override;
  GuiRect FindPlace(const CView* view, const CView* child, std::span<const GuiRect> obstacles) const;
  int MeasureContent(std::span<CView* const> children) const;

  int marginX_ = 0;
  int marginY_ = 0;
  int spacingX_ = 0;
  int spacingY_ = 0;
  bool fromBottomRight_ = false;
  int contentHeight_ = 0;
};

}  // namespace zentor
