#include "board/identity.h"

#include "base/format.h"
#include "board/drive_model.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "include/protocols/post_manager.h"
#include "include/protocols/version.h"

namespace board {
namespace {

using zentor::Format;

constexpr char kVersionText[] = "2.21.1278.2019";

efi::Status EFIAPI GetVersionItem(uint32_t item, const void** data, size_t* size) {
  if (item != zentor::VersionProtocol::kVersionText) return EFI_NOT_FOUND;
  *data = kVersionText;
  *size = sizeof(kVersionText);
  return EFI_SUCCESS;
}

zentor::VersionProtocol gVersion{GetVersionItem};

}  // namespace

void InstallVersionProtocol() { IgnoreError(efi::Install(gVersion)); }

void PrintSignOn() {
  const auto* post = efi::Locate<zentor::PostManagerProtocol>();
  if (!post) return;
  const auto print = [post](const std::u16string& line) {
    IgnoreError(post->DisplayPostMessage(line.c_str()));
  };
  print(
      Format(u"\x1b[1;37;40mZentor %a  BIOS Revision %a%a (%a)", kModel, kBiosMajor, kBiosMinor, kBiosDate));
  print(u"");
  for (const efi::Handle disk : efi::HandlesWith<efi::BlockIo>()) {
    const efi::BlockMedia& media = *efi::Open<efi::BlockIo>(disk)->media;
    if (media.logicalPartition || !media.present) continue;
    print(Format(u"Drive: %-32s%8d MB", DriveModel(disk), (media.lastBlock + 1) * media.blockSize >> 20));
  }
  print(u"");
  print(u"Press DEL or F2 to enter setup, F8 for the boot menu.");
}

}  // namespace board
