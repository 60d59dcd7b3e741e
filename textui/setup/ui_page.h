// One text-mode setup page: its six frames, and the Esc key that leads back from it.
#pragma once

#include "textui/setup/ui_frame.h"

namespace zentor {

class UiApplication;

class UiPage : public UiObject {
 public:
  UiPage(const PageRecord& record, UiApplication& application);

  Status Draw() override;
  // Also applies the queued form-set changes, unless a control is being edited.
  Status HandleAction(ActionData& action) override;

  const PageHeader& header() const { return header_; }
  UiFrame& frame(FrameType type) const;
  bool HasActiveControl() const;
  void FocusQuestion(uint16_t questionId);

  // To the page that this one was entered from, else to its parent.
  Status GoBack();

 private:
  Status OfferToFrames(ActionData& action);
  void SetFrameText(FrameType type, efi::HiiHandle strings, uint16_t id);
  void ShowFocusedHelp();

  PageHeader header_;
  UiApplication& application_;
  std::vector<std::unique_ptr<UiFrame>> frames_;  // In the order of their types.
};

}  // namespace zentor
