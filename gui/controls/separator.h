// A line across the middle of the control, in its text colour.
#pragma once

#include "gui/control.h"

namespace zentor {

class CSeparator final : public CControl {
 public:
  explicit CSeparator(CView* parent);

  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void ApplyProperties(LayoutProperties properties) override;
  CView* GetContentView() override { return line_; }

 private:
  CView* line_;
};

}  // namespace zentor
