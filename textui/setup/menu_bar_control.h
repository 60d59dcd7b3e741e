// The row of top-level page titles. Left and Right report the neighbouring page to the callback; below a
// top-level page only that page's title is shown, and the keys do nothing.
#pragma once

#include <vector>

#include "textui/ui_control.h"

namespace zentor {

class MenuBarControl : public UiControl {
 public:
  // The record's page is the one that the bar stands on.
  Status Initialize(const ControlRecord& control) override;
  void SetDimensions(int width, int height) override;
  Status Draw() override;
  Status HandleAction(ActionData& action) override;

 private:
  // The titles that are shown together, from `first` up to `end`.
  struct Screen {
    size_t first = 0;
    size_t end = 0;
  };

  std::u16string PaddedTitle(size_t item) const;
  Screen ScreenOfSelection() const;

  std::vector<PageHeader> items_;
  size_t selected_ = 0;
  bool onSubPage_ = false;
};

}  // namespace zentor
