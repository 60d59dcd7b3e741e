// A picture with a small text on it, at a given place or centred. The bound value is the text.
#pragma once

#include "gui/controls/image_item.h"

namespace zentor {

class CLabeledImage final : public CImageItem {
 public:
  explicit CLabeledImage(CView* parent);

  void ApplyProperties(LayoutProperties properties) override;
  void SetBoundData(GuiValue value) override;

 private:
  static constexpr int kUnset = -1;

  CTextElement* label_;
  int labelX_ = kUnset;
  int labelY_ = kUnset;
};

}  // namespace zentor
