#include "frontend/screen_hand_over.h"

#include "frontend/pointer_source.h"
#include "gui/frame_buffer.h"
#include "include/post_screen.h"

namespace zentor {

ScreenHandOver::ScreenHandOver() {
  CFrameBuffer::GetInstance().SaveScreen();
  if (!gPointerDevice) return;
  efi::IgnoreError(gPointerDevice->Stop(gPointerDevice));
  efi::IgnoreError(gPointerDevice->Release(gPointerDevice));
}

ScreenHandOver::~ScreenHandOver() {
  if (gPointerDevice) {
    efi::IgnoreError(gPointerDevice->Initialize(gPointerDevice, PointerScreenMode::kGraphics));
    efi::IgnoreError(gPointerDevice->Start(gPointerDevice));
  }
  CFrameBuffer& screen = CFrameBuffer::GetInstance();
  SetClosestGraphicsMode(
      {static_cast<uint32_t>(screen.GetScreenWidth()), static_cast<uint32_t>(screen.GetScreenHeight())});
  screen.RestoreScreen();
}

}  // namespace zentor
