// What the controls of a text-mode setup page share: a prompt on the left, a value to the right of it,
// the refresh countdown and the way a changed value goes to the engine.
#pragma once

#include <optional>
#include <string>

#include "include/message_record.h"
#include "textui/ui_control.h"

namespace zentor {

class SetupControl : public UiControl {
 public:
  SetupControl();

  Status Initialize(const ControlRecord& control) override;
  // Losing the focus ends any typing.
  Status SetFocus(bool focus) override;
  int GetControlHeight(const FrameDescriptor&) override;

  // EFI_UNSUPPORTED for a hidden control.
  Status Draw() override;
  // Ticks go to OnTick; keys and clicks go to OnInput, but only those of a focused, writable control.
  Status HandleAction(ActionData& action) override;

  // For a row made from a template, in place of the template's prompt.
  void SetPrompt(std::u16string prompt) { prompt_ = std::move(prompt); }

 protected:
  virtual void DrawContent() = 0;
  virtual Status OnInput(ActionData&, KeyAction) { return EFI_UNSUPPORTED; }
  // Reads the question again each time its interval has passed with nothing being edited.
  virtual Status OnTick();
  virtual int PromptWidth() const;
  // Whether the pointer is where a click selects the control.
  virtual bool IsHit(const PointerEvent& pointer) const {
    return bounds.Contains(pointer.column, pointer.row);
  }

  std::u16string Prompt() const;
  int ValueColumn() const { return bounds.column + gScreenLayout.promptWidth; }
  // The cells from the value column to the frame's edge.
  int ValueWidth() const;
  // By the focus and the conditions.
  uint8_t Colors() const;

  // A question whose variable could not be read has no value to show: any would be made up.
  bool IsUnreadable() const;
  // Says so in the value column, in brackets where the control puts its value in them.
  void DrawUnreadable(bool bracketed) const;
  static std::u16string UnreadableText(bool bracketed);

  static int CountLines(std::u16string_view text, int width);
  // Cut to one row, or wrapped over the rows of a taller control.
  void DrawText(int column, int width, std::u16string_view text, uint8_t colors) const;
  void DrawPrompt(uint8_t colors) const { DrawText(bounds.column, PromptWidth(), Prompt(), colors); }

  // True when the refresh interval has just run out.
  bool CountDown();

  // Hands the value to the frame's callback, then lets the question's driver have its say.
  Status WriteBack(ByteSpan value);
  void ReportValue(ByteSpan value);
  Status TellDriver();

  static void ShowError(Confirmation message);

 private:
  std::optional<std::u16string> prompt_;
  uint8_t focusForeground_ = 0;
  uint8_t refreshCountdown_ = 0;
};

}  // namespace zentor
