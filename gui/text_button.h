// The tooltip: a white box that is as large as its text and a small margin. It starts hidden.
#pragma once

#include <string_view>

#include "gui/event_handler.h"

namespace zentor {

class CTextButton final : public CEventHandler {
 public:
  explicit CTextButton(CView* parent);

  void SetLabelText(std::u16string_view text);

  void OnMovedX() override;
  void OnMovedY() override;
  void OnWidthChanged() override;

 private:
  CTextElement* label_;
};

}  // namespace zentor
