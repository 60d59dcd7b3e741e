// The items of a text-mode page that edit no value: texts, links to other pages, labels and buttons.
#pragma once

#include "textui/setup/setup_control.h"

namespace zentor {

// A TEXT statement. It never takes the focus.
class TextControl : public SetupControl {
 public:
  TextControl();
  Status SetFocus(bool) override { return EFI_UNSUPPORTED; }
  int GetControlHeight(const FrameDescriptor& frame) override;

 private:
  void DrawContent() override;
  Status OnTick() override { return CountDown() ? EFI_SUCCESS : EFI_UNSUPPORTED; }
  std::u16string SecondText() const;
};

// A prompt over the whole width, which Enter reports to the callback.
class LabelControl : public SetupControl {
 protected:
  void DrawContent() override { DrawPrompt(Colors()); }
  Status OnInput(ActionData& action, KeyAction meaning) override;
  Status OnTick() override { return EFI_UNSUPPORTED; }
  int PromptWidth() const override { return bounds.width; }

  virtual Status Activate();
};

// A REF. Its callback is given the page to go to.
class SubmenuControl : public LabelControl {
 private:
  void DrawContent() override;
  Status OnTick() override { return CountDown() ? EFI_SUCCESS : EFI_UNSUPPORTED; }
  Status Activate() override;
  void GoTo(PageNumber page);
};

class ResetButtonControl : public LabelControl {
 private:
  bool IsHit(const PointerEvent&) const override { return true; }
  Status Activate() override;
};

class ActionControl : public LabelControl {
 private:
  Status OnTick() override;
  Status Activate() override;
};

}  // namespace zentor
