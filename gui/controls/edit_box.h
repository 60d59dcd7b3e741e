// The one-line editor of numbers, strings and passwords. Editing is append-only; Enter checks the text
// against the question's limits and fires the activate event with the value.
#pragma once

#include <string>

#include "gui/controls/responsive_control.h"

namespace zentor {

// While '+' or '-' commits an auto-commit string box, which of the two it is; else 0.
inline constexpr uint64_t kEditBoxEndedByPlus = 1;
inline constexpr uint64_t kEditBoxEndedByMinus = 2;
inline uint64_t gEditBoxEndKey = 0;

// Left in a password key event's character, this refuses the key, as 0 does.
inline constexpr char16_t kRefusedCharacter = 0x2000;

// The values of GUI_PROP_AUTO_COMMIT.
enum class AutoCommitMode : uint8_t {
  kAlways = 1,     // the first key replaces the text, and + and - commit as leaving does
  kOnLeaving = 2,  // for free text, which is added to and may hold those two characters
};

class CEditBox final : public CResponsiveControl {
 public:
  explicit CEditBox(CView* parent);
  ~CEditBox() override;

  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void ApplyProperties(LayoutProperties properties) override;
  void SetValueType(GuiValueType type) override;  // after the value record: it derives the lengths from it
  void SetBoundData(GuiValue value) override;     // a password is not kept as bound data
  CView* GetContentView() override;
  void UpdateStateVisuals() override;

  const std::u16string& GetShownText() const;
  const std::u16string& GetEditText() const { return buffer_; }  // as typed so far, also a password

 private:
  bool IsPassword() const { return GetValueType() == GUI_VALUE_PASSWORD; }
  bool IsNumeric() const { return IsIntegerType(GetValueType()); }
  bool IsFull() const { return buffer_.size() >= maxLength_; }

  void Show(std::u16string_view text);
  void SetDisplayText(std::u16string text);
  void ResetBuffer();

  bool TypeKey(KeyAction action);
  bool Append(KeyAction action, char16_t character);
  bool TypeSpace();
  bool RemoveLast();
  bool OnPlusOrMinus(KeyAction action);
  void StepNumber(bool up);

  bool OnEnter();
  bool MoveToNextField();
  void Commit();
  void CommitNumber();
  void AutoCommit();

  CTextElement* text_;
  std::u16string displayText_;  // the committed value
  std::u16string buffer_;       // what is being edited
  size_t minLength_ = 0;
  size_t maxLength_ = 0;  // 0 in a box that only shows its value
  GuiNumberDisplay display_ = GuiNumberDisplay::kSignedDecimal;
  bool commitsOnLeaving_ = false;
  bool autoCommit_ = false;  // AutoCommitMode::kAlways
  bool edited_ = false;
};

}  // namespace zentor
