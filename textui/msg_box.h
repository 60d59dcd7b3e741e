// The text-mode message box: a title, a wrapped message, and a row of buttons or a progress bar.
// Its callback is given the button that Enter chose; Esc always counts as the second button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "include/post_boxes.h"
#include "textui/memo_control.h"
#include "textui/popup_window.h"

namespace zentor {

struct MsgBoxContent {
  std::u16string title;
  std::u16string message;
  std::u16string text;  // on the bottom border of a box without buttons
  uint16_t style = kMsgBoxStyleNormal;
  MsgBoxType type = MsgBoxType::kNone;
  std::vector<uint16_t> buttonIds;  // of MsgBoxType::kCustom, in our own string package
};

// The type without the justification that it carries.
MsgBoxType ButtonsOf(MsgBoxType type);

class MsgBox : public PopupWindow {
 public:
  // Only over the graphical setup does the box put the screen back when it goes.
  explicit MsgBox(const MsgBoxContent& content);

  Status Draw() override;
  Status HandleAction(ActionData& action) override;

  void SetMessage(std::u16string message) { body_.SetText(std::move(message)); }
  void SetPercent(size_t percent);

  bool HasButtons() const { return !labels_.empty(); }

 private:
  void Measure(const MsgBoxContent& content);
  int ButtonColumn(int index, int labelColumns) const;
  void DrawButtons(int row) const;
  void DrawProgress(int row) const;
  void Choose(int button);

  MemoControl body_;
  MsgBoxType kind_;
  std::vector<std::u16string> labels_;
  std::u16string text_;
  int selected_ = 0;
  int percent_ = 0;
};

}  // namespace zentor
