// The outer page of the advanced mode. Left and Right go to its tab strip wherever the focus is, and its
// callback hears of every item that gets the focus on the sub-page.
#pragma once

#include "gui/containers/page_container.h"

namespace zentor {

class CZentorSetupPageContainer final : public CPageContainer {
 public:
  explicit CZentorSetupPageContainer(CView* parent);

  bool OnKeyAction(KeyAction) override { return false; }
  void OnNotify(Notification code) override;

 private:
  void SendToTabStrip(KeyAction action);
  void ReportFocusedItem();

  bool inTabStrip_ = false;
};

}  // namespace zentor
