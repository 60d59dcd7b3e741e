// A small window that shows the picture of the on-screen keyboard, which another driver draws.
// It is dragged by its frame, and then tells the keyboard where it lies.
#pragma once

#include <span>

#include "gui/control.h"
#include "include/protocols/on_screen_keyboard.h"

namespace zentor {

class CExternalSurfaceItem final : public CControl {
 public:
  // Without a keyboard the item keeps its place and size.
  CExternalSurfaceItem(CView* parent, OnScreenKeyboardProtocol* keyboard);

  // Both first fit the window around the keyboard as it is now.
  void UpdateFrame(std::span<const Argb> pixels);
  void FetchFrame();

  bool IsPressed() const { return pressed_; }
  CView* GetContentView() override { return surfaceView_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnMovedX() override;
  void OnMovedY() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void FitToKeyboard();

  OnScreenKeyboardProtocol* keyboard_;
  CView* surfaceView_;
  int titleHeight_ = 15;
  bool pressed_ = false;
};

// Where the keyboard says that its picture lies on the screen.
GuiRect GetKeyboardBounds(OnScreenKeyboardProtocol& keyboard);

}  // namespace zentor
