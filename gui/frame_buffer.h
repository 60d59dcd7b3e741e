// The GUI's hold on the Graphics Output protocol: it copies rectangles to the screen,
// and can keep the whole screen while something else draws.
#pragma once

#include <memory>
#include <span>

#include "efi/protocols/graphics_output.h"
#include "gui/geometry.h"

namespace zentor {

class COffscreenSurface;

class CFrameBuffer {
 public:
  static CFrameBuffer& GetInstance();

  // Takes the size of the protocol's current mode, and drops a saved screen.
  void Initialize(efi::GraphicsOutput* gop);

  efi::GraphicsOutput* GetGraphicsOutput() const { return gop_; }
  int GetScreenWidth() const { return screenWidth_; }
  int GetScreenHeight() const { return screenHeight_; }

  // Each rectangle goes to the same place on the screen.
  void BlitRects(std::span<const GuiRect> rects, COffscreenSurface& source);

  void SaveScreen();
  void RestoreScreen();

 private:
  CFrameBuffer();
  ~CFrameBuffer();

  void Transfer(COffscreenSurface& surface, efi::BltOperation operation, const GuiRect& area);

  efi::GraphicsOutput* gop_ = nullptr;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  std::unique_ptr<COffscreenSurface> savedScreen_;
};

}  // namespace zentor
