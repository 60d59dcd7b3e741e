// The progress box of a download. The download blocks, so a timer keeps the box up to date.
#pragma once

#include <string>

#include "efi/event.h"
#include "include/protocols/post_manager.h"

namespace zentor {

// Shown for as long as the object lives.
class DownloadProgressBox {
 public:
  DownloadProgressBox();
  DownloadProgressBox(const DownloadProgressBox&) = delete;
  ~DownloadProgressBox();

 private:
  static void EFIAPI OnDownloadProgressTimer(efi::EventHandle event, void* self);
  void Update();
  void Show(ProgressBoxMode mode);

  const std::u16string title_;
  const std::u16string message_;
  uint64_t percent_ = 0;
  void* box_ = nullptr;
  efi::Event timer_;
};

}  // namespace zentor
