#include "gui/frame_buffer.h"

#include <SkGraphics.h>

#include "gui/offscreen_surface.h"

namespace zentor {

CFrameBuffer& CFrameBuffer::GetInstance() {
  static CFrameBuffer instance;
  return instance;
}

CFrameBuffer::CFrameBuffer() = default;
CFrameBuffer::~CFrameBuffer() = default;

void CFrameBuffer::Initialize(efi::GraphicsOutput* gop) {
  SkGraphics::Init();  // picks the processor's quickest routines for decoding and blending
  gop_ = gop;
  screenWidth_ = static_cast<int>(gop->mode->info->width);
  screenHeight_ = static_cast<int>(gop->mode->info->height);
  savedScreen_.reset();
}

void CFrameBuffer::Transfer(COffscreenSurface& surface, efi::BltOperation operation, const GuiRect& area) {
  if (!gop_ || surface.GetPixels().empty()) return;
  auto* pixels = reinterpret_cast<efi::BltPixel*>(surface.GetPixels().data());
  IgnoreError(gop_->Blt(gop_, pixels, operation, area.left, area.top, area.left, area.top, area.Width(),
                        area.Height(), surface.GetWidth() * sizeof(Argb)));
}

void CFrameBuffer::BlitRects(std::span<const GuiRect> rects, COffscreenSurface& source) {
  for (const GuiRect& rect : rects) Transfer(source, efi::BltOperation::kBufferToVideo, rect);
}

void CFrameBuffer::SaveScreen() {
  if (!gop_) return;
  savedScreen_.reset();
  savedScreen_ = std::make_unique<COffscreenSurface>(gop_->mode->info->width, gop_->mode->info->height);
  Transfer(*savedScreen_, efi::BltOperation::kVideoToBuffer,
           {0, 0, savedScreen_->GetWidth(), savedScreen_->GetHeight()});
}

void CFrameBuffer::RestoreScreen() {
  if (!savedScreen_) return;
  Transfer(*savedScreen_, efi::BltOperation::kBufferToVideo,
           {0, 0, savedScreen_->GetWidth(), savedScreen_->GetHeight()});
}

}  // namespace zentor
