// The row of top-level page titles. Left and Right report the neighbouring page to the callback; below a
// top-level page only that page's title is shown, and the keys do nothing.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "textui/ui_control.h"

namespace zentor {

// Names a top-level page for the menu bar.
struct PageGroupRecord {
  efi::Guid formSet{};
  uint16_t formId = 0;
  efi::HiiHandle handle = nullptr;  // Null for any.
};

class MenuBarControl : public UiControl {
 public:
  // Shows the groups' pages, group by group; without groups, every top-level page in page order.
  explicit MenuBarControl(std::span<const PageGroupRecord> pageGroups) : pageGroups_(pageGroups) {}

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

  void AddItems(const PageGroupRecord* group);
  std::u16string PaddedTitle(size_t item) const;
  Screen ScreenOfSelection() const;

  std::span<const PageGroupRecord> pageGroups_;
  std::vector<PageHeader> items_;
  size_t selected_ = 0;
  bool onSubPage_ = false;
};

}  // namespace zentor
