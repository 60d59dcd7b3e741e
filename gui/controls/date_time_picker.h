// The editors of date and time questions. Closed, a picker is one line of text; Enter opens a panel of
// three columns with step buttons, "Set" and "Cancel". Set fires the activate event with the new time.
#pragma once

#include <array>

#include "gui/controls/responsive_control.h"

namespace zentor {

class CButton;
class CFreeLayout;

class CPickerBase : public CResponsiveControl {
 public:
  ~CPickerBase() override;

  void OnPointerEnter(const PointerEvent&) override {}
  void OnPointerLeave(const PointerEvent&) override {}
  void OnPointerUpOutside(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void ApplyProperties(LayoutProperties properties) override;
  void SetBoundData(GuiValue value) override;
  CView* GetContentView() override;
  void UpdateStateVisuals() override;

  bool IsOpen() const { return open_; }

 protected:
  static constexpr size_t kColumns = 3;

  struct Column {
    int value;
    int first;
    int last;
    const char16_t* format;
  };

  CPickerBase(CView* parent, Argb textColor);

  virtual Column ReadColumn(const efi::Time& time, size_t column) const = 0;
  virtual void WriteColumn(efi::Time& time, size_t column, int value) const = 0;

 private:
  CButton* CreateButton(std::function<void()> onActivate);
  void StyleButtons(LayoutProperties properties);
  void LayOutPanel(int columnWidth, int columnHeight);
  void ShowColumns();
  void MarkColumn(size_t column);
  void Step(size_t column, bool up);
  bool OnPanelKey(KeyAction action);
  void OpenPopup();
  void ClosePopup();
  void OnSet();
  void OnCancel();

  CTextElement* text_;
  CView* panel_;
  Ref<CFreeLayout> layout_;
  std::array<CButton*, kColumns> upButtons_{};
  std::array<CTextElement*, kColumns> labels_{};
  std::array<CView*, kColumns> focusRun_{};  // the labels' views: in the focus chain while the panel is open
  std::array<CButton*, kColumns> downButtons_{};
  CButton* setButton_ = nullptr;
  CButton* cancelButton_ = nullptr;
  efi::Time edited_{};
  size_t markedColumn_ = 0;
  bool open_ = false;
};

// Day, month, year.
class CDatePicker final : public CPickerBase {
 public:
  explicit CDatePicker(CView* parent);

 private:
  Column ReadColumn(const efi::Time& time, size_t column) const override;
  void WriteColumn(efi::Time& time, size_t column, int value) const override;
};

// Hour, minute, second.
class CTimePicker final : public CPickerBase {
 public:
  explicit CTimePicker(CView* parent);

 private:
  Column ReadColumn(const efi::Time& time, size_t column) const override;
  void WriteColumn(efi::Time& time, size_t column, int value) const override;
};

}  // namespace zentor
