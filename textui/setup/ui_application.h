// The text-mode setup: a page object for each of the engine's pages, the hot keys and the click areas.
// The firmware always runs the graphical setup; whoever makes one of these feeds input() and calls Step().
#pragma once

#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "include/text_setup.h"
#include "textui/hot_key.h"
#include "textui/setup/menu_bar_control.h"
#include "textui/setup/ui_page.h"

namespace zentor {

class UiApplication : public UiObject, public TextSetup {
 public:
  // The engine's tables and the screen layout must be ready.
  explicit UiApplication(PageNumber startPage, std::vector<PageGroupRecord> pageGroups = {});
  ~UiApplication() override;

  ActionSource& input() { return input_; }
  // Offers the pending action to the application and the current page, then draws that page.
  void Step();

  // The hot keys, then the click areas. A lock key that nothing wants is swallowed.
  Status HandleAction(ActionData& action) override;

  // The order of the menu bar; empty for page order.
  std::span<const PageGroupRecord> pageGroups() const { return pageGroups_; }

  bool exiting() const { return exiting_; }
  void SetExiting(bool exiting) { exiting_ = exiting; }

  uint16_t currentPageNumber() const override { return currentPage_; }
  bool HasCurrentPage() const override { return pages_.contains(currentPage_); }
  bool PageHasActiveControl() const override;
  void RequestRedraw() override { redrawAll_ = true; }
  void RebuildPage(uint16_t number) override { stalePages_.insert(number); }
  void RebuildAllPages();
  // Null when its form set is not present.
  UiPage* CurrentPage() const;

  // A page that does not exist is not switched to.
  void SwitchToPage(PageNumber number);
  void OnSubmenuSelected(PageNumber target, uint16_t questionId);
  void OnMenuBarSelected(PageNumber target);
  // What Esc does; from a top-level page it asks whether to leave.
  void GoBackFromPage();

 private:
  void AddPage(PageNumber number);
  void BuildStalePages();
  void Dispatch();
  void DrawBackdrop() const;

  const std::vector<PageGroupRecord> pageGroups_;
  ActionSource input_{ActionSource::QueuedKeys::kKept};  // the setup itself is no question
  std::map<PageNumber, std::unique_ptr<UiPage>> pages_;
  std::set<PageNumber> stalePages_;
  std::vector<std::unique_ptr<HotKey>> hotKeys_;
  std::vector<std::unique_ptr<HotClick>> clickAreas_;
  PageNumber currentPage_;
  uint16_t landingQuestion_ = 0;
  bool redrawAll_ = true;
  bool exiting_ = false;
};

}  // namespace zentor
