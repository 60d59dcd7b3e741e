// One engine page as a list of rows in the advanced page. Its controls are made when it is first shown.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/setup_tables.h"
#include "frontend/item_tree.h"

namespace zentor {

class FormPage {
 public:
  // Null, and pages that are not present, cannot; nor can the main form, whose sub-forms are the tabs.
  static bool CanShow(const PageRecord* page);

  FormPage(SetupItemNode& host, PageNumber number);

  PageNumber number() const { return number_; }
  SetupItemNode& node() const { return *node_; }

  // Builds the rows anew if the page has other controls by now, or lists that may have changed.
  void SyncRows();
  void DropRows();

  void Show();
  void Hide();

  // A hidden page shows itself again to fade out.
  void StartTransition(bool leaving);
  void FinishTransition();

  void RememberFocus(const SetupItemNode& row);
  // A driver that changes a form may thereby move it to another page.
  void TakeOverFrom(const FormPage& earlier);
  // The row that had it last, else the first that takes it. False when none does.
  bool RestoreFocus();
  bool FocusControl(const ControlRecord& control);

 private:
  using Controls = std::vector<std::shared_ptr<ControlRecord>>;

  CView* ScrolledView() const;
  void RestoreScrollPosition();
  void BuildPageHeader(const PageRecord& page);
  void BuildRows(const std::shared_ptr<ControlRecord>& control);

  PageNumber number_;
  Ref<SetupItemNode> node_;
  SetupItemNode& list_;
  std::optional<Controls> builtFrom_;
  size_t focusedRow_ = 0;
  int scrolledBy_ = 0;  // when the rows were dropped
};

// The page and the pages above it, from the one that a tab shows down to it.
std::vector<const PageRecord*> ListPagePath(PageNumber number);

}  // namespace zentor
