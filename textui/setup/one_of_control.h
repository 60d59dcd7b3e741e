// A ONE_OF or CHECKBOX question: its option in brackets, stepped with + and - or chosen from a popup.
#pragma once

#include <memory>

#include "engine/ifr/question.h"
#include "textui/popup_list_box.h"
#include "textui/setup/setup_control.h"

namespace zentor {

class OneOfControl : public SetupControl {
 public:
  // While the popup is open it alone is drawn, and takes every action.
  Status Draw() override;
  int GetControlHeight(const FrameDescriptor& frame) override;

 protected:
  void DrawContent() override;
  Status OnInput(ActionData& action, KeyAction meaning) override;

  // Reads the options that are offered now, and finds the selected one.
  virtual void ReadOptions();
  // `choice` is unset after Esc.
  virtual void OnPopupClosed(std::optional<size_t> choice);

  std::u16string OptionText(size_t index) const;
  // The text of the selected option, or of the undetermined one.
  std::u16string ChosenText() const;
  Status OpenPopup();
  Status PassToPopup(ActionData& action);

  ControlOptions offered_;
  size_t selected_ = 0;
  // The stored choice when a condition that could not be evaluated leaves it out of the offered ones.
  std::optional<ControlOption> undetermined_;
  std::unique_ptr<PopupListBox> popup_;

 private:
  std::optional<size_t> FindOption(std::optional<uint64_t> value) const;
  void RepairValue();
  Status Step(bool plus);
  void Choose(size_t index);

  bool popupClosed_ = false;
  std::optional<size_t> popupChoice_;
};

}  // namespace zentor
