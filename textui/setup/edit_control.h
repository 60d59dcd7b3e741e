// A one-line field after a prompt, typed into in place. The control is active while its text is being
// changed, and Esc brings the earlier text back.
#pragma once

#include "textui/setup/setup_control.h"

namespace zentor {

class EditControl : public SetupControl {
 public:
  Status Initialize(const ControlRecord& control) override;

 protected:
  void DrawContent() override;
  Status OnInput(ActionData& action, KeyAction meaning) override;

  std::u16string text_;
  size_t editLength_ = 0;

 private:
  void BeginTyping();
  Status CancelTyping();
  Status Accept();
  Status Erase();
  Status Type(const KeyActionRecord& key);

  std::u16string backup_;
};

}  // namespace zentor
