// The drop-down of one-of questions: a label with the chosen option, a button, and a list box that
// opens below or above. Choosing a row fires the activate event with its index.
#pragma once

#include "gui/controls/responsive_control.h"

namespace zentor {

class CButton;
class CListBox;

class CComboBox final : public CResponsiveControl {
 public:
  explicit CComboBox(CView* parent);
  ~CComboBox() override;

  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnNotify(Notification) override {}  // those of the button and the list end here
  void ApplyProperties(LayoutProperties properties) override;
  void SetValueRecord(GuiValueRecord record) override;
  void SetBoundData(GuiValue value) override;
  void SetState(DisplayState state) override;
  CView* GetContentView() override;
  void UpdateStateVisuals() override;

  bool IsOpen() const { return open_; }
  CListBox& GetList() const { return *list_; }
  CTextElement& GetLabel() const { return *label_; }

 private:
  void PlaceParts();
  void ShowChosenOption(const GuiOptionList& list, size_t index);
  void SetStatusDisplay(bool on);
  void FillList();
  bool OpensUpward() const;
  void Open();
  void Close();
  void OnButtonEvent(const ControlEvent& event);
  void OnListEvent(const ControlEvent& event);

  CTextElement* label_;
  CButton* dropButton_;
  CListBox* list_;
  // The layout's colours; `style` has these, or those of a coded option.
  PerState<Argb> plainTextColor_ = style.textColor;
  PerState<Argb> plainFill_ = style.fill;
  bool open_ = false;
  bool statusDisplay_ = false;  // just a text, without frame or button
  bool mayOpenUpward_ = true;
};

}  // namespace zentor
