// A framed window in the middle of the screen, from which every popup derives.
#pragma once

#include <memory>
#include <string>

#include "include/text_screen.h"
#include "textui/ui_control.h"

namespace zentor {

class PopupWindow : public UiControl {
 public:
  PopupWindow();

  // Puts back the screen that was saved.
  ~PopupWindow() override;

  // Centres the window, and draws its frame, title and footer.
  Status Draw() override;

  Status SetFocus(bool focus) override;

  void SetTitle(std::u16string title) { title_ = std::move(title); }

  // The title and the footer get boxes of their own, above and below the window's bounds.
  void UseFooterStyle(std::u16string footer = {});

  // Remembers what the window is about to cover. Only the first call counts.
  void SaveScreen();

  // A click beside a popup dismisses it.
  bool IsClickOutside(const ActionData& action) const;

 protected:
  const std::u16string& title() const { return title_; }

  // One line of a title or a footer.
  void DrawText(std::u16string text, int row) const;

 private:
  static constexpr int kTitleBoxRows = 2;

  void Centre(int rowsAbove);
  void DrawWithFooter();

  std::u16string title_;
  std::u16string footer_;
  bool footerStyle_ = false;
  std::unique_ptr<ScreenBuffer> savedScreen_;
};

}  // namespace zentor
