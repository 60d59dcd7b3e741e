#include "update/download_progress.h"

#include "data/string_ids.h"
#include "efi/handles.h"
#include "include/string_lookup.h"
#include "update/net/download.h"

namespace zentor {

DownloadProgressBox::DownloadProgressBox()
    : title_(GetHiiString(StringId::kDownloadTitle)), message_(GetHiiString(StringId::kDownloadingFile)) {
  constexpr uint64_t kUpdatePeriod = efi::Milliseconds(100);
  Show(ProgressBoxMode::kOpen);
  timer_ = efi::Event::Timer(efi::TimerDelay::kPeriodic, kUpdatePeriod, OnDownloadProgressTimer, this);
}

DownloadProgressBox::~DownloadProgressBox() {
  timer_.Close();
  Show(ProgressBoxMode::kClose);
}

void EFIAPI DownloadProgressBox::OnDownloadProgressTimer(efi::EventHandle, void* self) {
  static_cast<DownloadProgressBox*>(self)->Update();
}

void DownloadProgressBox::Update() {
  uint64_t total = 0;
  uint64_t received = 0;
  IgnoreError(gDownloadProtocol.DownloadFileProgress(&gDownloadProtocol, &total, &received));
  if (total != 0) percent_ = received * 100 / total;
  Show(ProgressBoxMode::kUpdate);
}

void DownloadProgressBox::Show(ProgressBoxMode mode) {
  if (auto* postManager = efi::Locate<PostManagerProtocol>()) {
    IgnoreError(postManager->ShowProgressBox(mode, title_.c_str(), message_.c_str(), nullptr, percent_, &box_,
                                             nullptr));
  }
}

}  // namespace zentor
