// A strip of buttons that hides in a corner. It slides in when the pointer reaches its top-right corner,
// and out again when the pointer leaves it to the left.
#pragma once

#include <optional>

#include "gui/containers/container.h"

namespace zentor {

class CLinearListLayout;

class CSlideOutContainer final : public CBodyContainer {
 public:
  explicit CSlideOutContainer(CView* parent);

  void ApplyProperties(LayoutProperties properties) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnNotify(Notification code) override;

 private:
  void StartSlide(bool open);
  void OnSlideStep(double eased);
  void OnSlideEnd();

  CLinearListLayout* layout_;
  CAnimation slide_;
  std::optional<int> restX_;  // taken at the first opening
  bool open_ = false;
};

}  // namespace zentor
