// A picture, with a second one drawn over it while the pointer is there.
#pragma once

#include "gui/controls/responsive_control.h"

namespace zentor {

class CImageItem : public CResponsiveControl {
 public:
  explicit CImageItem(CView* parent);

  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void ApplyProperties(LayoutProperties properties) override;
  CView* GetContentView() override { return image_; }
  void UpdateStateVisuals() override;

 protected:
  CView* image_;
  CView* overlay_;
};

}  // namespace zentor
