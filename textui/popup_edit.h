// A popup in which a text is typed, in the clear or masked. On Enter its callback is given the question's
// place and the text (without a terminator); on Esc it is given null, and the text is as it was.
#pragma once

#include <string>
#include <string_view>

#include "textui/popup_window.h"

namespace zentor {

class PopupEdit : public PopupWindow {
 public:
  // Wipes the text and its backup.
  ~PopupEdit() override;

  // Takes the title and the maximum length from the question, and saves the screen.
  Status Initialize(const ControlRecord& control) override;

  // Marks its rows dirty, but does not flush.
  Status Draw() override;
  Status HandleAction(ActionData& action) override;

  void SetText(std::u16string_view text);
  const std::u16string& text() const { return text_; }

  // A masked edit takes printable ASCII only.
  void SetMasked(bool masked) { masked_ = masked; }

  // Shows the console's cursor behind the text. A flush hides it again.
  void ShowCursor() const;

 protected:
  // Cuts the text to the new limit.
  void SetMaxLength(int length);
  int maxLength() const { return maxLength_; }

  std::u16string ShownText() const;
  void PlaceCursor(int column, int row);

 private:
  int FieldRows() const { return maxLength_ / bounds.width + 1; }
  void BeginChange();
  void Type(const KeyActionRecord& key);
  void Accept();
  void Cancel();

  std::u16string text_;
  std::u16string backup_;  // from before the first change; `active` says that there was one
  int maxLength_ = 0;
  bool masked_ = false;
  int cursorColumn_ = 0;
  int cursorRow_ = 0;
};

}  // namespace zentor
