// A clickable picture that can change with a motion: the new picture slides in from the right,
// or grows, while the old one fades.
#pragma once

#include "gui/controls/responsive_control.h"

namespace zentor {

class CAnimatedImageButton final : public CResponsiveControl {
 public:
  enum class Motion { kSlide, kGrow };

  explicit CAnimatedImageButton(CView* parent);

  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void ApplyProperties(LayoutProperties properties) override;
  CView* GetContentView() override { return GetView(); }
  void UpdateStateVisuals() override {}

  void SetImageId(ImageId id);
  void SetPreviousImageId(ImageId id);  // the one that fades
  // A motion that is still running ends first.
  void StartAnimation(Motion motion = Motion::kSlide);

 private:
  void OnAnimationStep(double t);
  void OnAnimationEnd();

  CView* front_;
  CView* back_;
  CAnimation animation_;
  Motion motion_ = Motion::kSlide;
};

}  // namespace zentor
