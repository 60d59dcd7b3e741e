// A word-wrapped text area: a message box's body, a subtitle, and the text frames of the text-mode setup.
// In the help frame it scrolls with the keys k and m.
#pragma once

#include <string>

#include "textui/text_drawing.h"
#include "textui/ui_control.h"

namespace zentor {

class MemoControl : public UiControl {
 public:
  MemoControl();

  // Shows the title of the record's statement.
  Status Initialize(const ControlRecord& control) override;

  Status Draw() override;
  Status HandleAction(ActionData& action) override;

  // Takes the width that the frame leaves it.
  int GetControlHeight(const FrameDescriptor& frame) override;

  // The lines of the text at the present width.
  int CountLines() const;

  // A string that is read again for each drawing, or a fixed text.
  void SetString(efi::HiiHandle strings, uint16_t id);
  void SetText(std::u16string text);

  void SetJustification(Justification justification) { justification_ = justification; }

 private:
  std::u16string Text() const;

  uint16_t stringId_ = 0;  // in the record's form set; 0 while text_ is shown
  std::u16string text_;
  Justification justification_ = Justification::kLeft;
  int firstShownLine_ = 0;
  uint8_t refreshCountdown_ = 0;
};

}  // namespace zentor
