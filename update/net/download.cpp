#include "update/net/download.h"

#include <algorithm>

#include "base/text.h"
#include "efi/device_path.h"
#include "frontend/file_replacement.h"
#include "include/protocols/network_platform.h"
#include "update/net/http.h"
#include "update/net/net_log.h"
#include "update/net/zip_archive.h"

namespace zentor {
namespace {

std::u16string gMemberName;  // What gHttpProtocol.fileName points at once an archive has been unpacked.

// The name comes from the server, so it must not be able to lead anywhere but into a drive's root folder, nor
// be one of the names that a replacement uses on the way.
bool IsPlainFileName(std::u16string_view name) {
  constexpr size_t kMaxLength = 127;
  constexpr size_t kNone = std::u16string_view::npos;
  return name.size() <= kMaxLength && name.find_first_not_of(u". ") != kNone &&
         name.find_first_of(u"\\/:*?\"<>|") == kNone && !IsScratchName(name) &&
         std::ranges::all_of(name, [](char16_t c) { return c >= u' ' && c <= u'~'; });
}

bool IsUsbDrive(efi::Handle volume) {
  static constexpr efi::NodeKind kStart[] = {efi::NodeKind::kAcpi, efi::NodeKind::kPci, efi::NodeKind::kUsb};
  const auto path = efi::DevicePath::Of(volume);
  const auto nodes = path.Nodes();
  return nodes.size() >= std::size(kStart) &&
         std::equal(std::begin(kStart), std::end(kStart), nodes.begin(),
                    [](efi::NodeKind kind, const auto& node) { return node.kind == kind; });
}

void CopyFileToUSB(ByteSpan content) {
  std::u16string_view name = gHttpProtocol.fileName;
  if (gMemberName.empty() && name.starts_with(u'\\')) name.remove_prefix(1);
  if (!IsPlainFileName(name)) return NetLog("CopyFileToUSB: not a plain file name\n");
  if (Failed(LogIfFailed("CopyFileToUSB: %r\n", ScanFileSystems()))) return;
  for (const FileSystemVolume& volume : gFileSystemTable.volumes) {
    if (!IsUsbDrive(volume.handle)) continue;
    if (ReplaceFile(gFileSystemTable, volume.name, std::u16string(name), content) !=
        ReplaceResult::kWritten) {
      NetLog("CopyFileToUSB: %s was not written\n", volume.name);
    }
  }
}

Status EFIAPI Download_File(ZentorDownloadProtocol* self, const char* server, const char* path, bool unzip,
                            bool copyToUsb, std::byte** rom, size_t* romSize) {
  if (!self || !server || !path || (unzip && (!rom || !romSize))) return EFI_INVALID_PARAMETER;
  if (!self->context) return EFI_NOT_READY;

  Bytes archive;
  Status status = HttpsGet(server, path, /*acceptEncoding=*/unzip, archive);
  NetLog("HttpsGet end, Status = %r\n", status);
  NetLog("HTTPptr->zipRomSize = %d\n", archive.size());
  if (Failed(status)) return status;

  Bytes& unpacked = self->context->rom();
  if (unzip) {
    ZipMember member;
    status = UnzipRom(archive, member);
    if (Failed(status)) return LogIfFailed("File Unzip fail, Status = %r\n", status);
    unpacked = std::move(member.content);
    gMemberName = Widen(member.name);
    gHttpProtocol.fileName = gMemberName.c_str();
    *rom = unpacked.data();
    *romSize = unpacked.size();
  }
  if (copyToUsb) CopyFileToUSB(unzip ? unpacked : archive);
  return EFI_SUCCESS;
}

Status EFIAPI DownloadFileProgress(ZentorDownloadProtocol*, uint64_t* total, uint64_t* received) {
  if (!total || !received) return EFI_INVALID_PARAMETER;
  if (const auto* progress = efi::Locate<DownloadProgressProtocol>()) {
    *total = progress->total;
    *received = progress->received;
    NetLog("Progress= %d/%d\n", *received, *total);
  } else {
    NetLog("DownloadFileProgress: LocateProtocol - %r\n", EFI_NOT_FOUND);
  }
  return EFI_SUCCESS;
}

}  // namespace

ZentorDownloadProtocol gDownloadProtocol = {
    .Download_File = Download_File,
    .DownloadFileProgress = DownloadFileProgress,
};

}  // namespace zentor
