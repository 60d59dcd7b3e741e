// STRING and PASSWORD questions, which are typed into a popup that runs until Enter or Esc.
#pragma once

#include <optional>

#include "textui/setup/setup_control.h"

namespace zentor {

class StringControl : public SetupControl {
 public:
  int GetControlHeight(const FrameDescriptor& frame) override;

 private:
  void DrawContent() override;
  Status OnInput(ActionData& action, KeyAction meaning) override;
};

// Its callback is given the new password in the clear, without a terminator.
class PasswordControl : public SetupControl {
 private:
  class Secret;

  void DrawContent() override { DrawPrompt(Colors()); }
  Status OnInput(ActionData& action, KeyAction meaning) override;

  bool Ask(StringId title, Secret& answer) const;
  // Nothing when what they compare with cannot be read.
  std::optional<bool> IsInstalled() const;
  std::optional<bool> CheckPasswordInput(std::u16string_view text) const;
  void ShowUnreadable() const;
  // These tell the user what was wrong, if anything.
  bool VerifyCurrent() const;
  bool AskForNew(bool installed, Secret& password) const;
};

}  // namespace zentor
