// What the vertical and the horizontal list share: items stacked along one axis, on a list view that
// grows with them.
#pragma once

#include "gui/containers/scrolling_container.h"

namespace zentor {

class CLinearListLayout;

class CListContainer : public CScrollingContainer {
 public:
  void ApplyProperties(LayoutProperties properties) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CListContainer(CView* parent, Axis axis);

 private:
  CLinearListLayout* layout_;
};

}  // namespace zentor
