#include "board/drive_model.h"

#include <array>

#include "base/ata_identity.h"
#include "base/byte_reader.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"

namespace board {
namespace {

constexpr size_t kScsiModelOffset = 8, kScsiModelLength = 24;

std::string WithoutSpareBlanks(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (c != ' ' || !(result.empty() || result.ends_with(' '))) result += c;
  }
  if (result.ends_with(' ')) result.pop_back();
  return result;
}

}  // namespace

std::string DriveModel(efi::Handle drive) {
  auto* info = efi::Open<efi::DiskInfo>(drive);
  if (!info) return {};
  if (const auto identity = zentor::ReadAtaIdentity(*info)) return WithoutSpareBlanks(identity->model);
  std::array<std::byte, 512> record{};
  if (uint32_t size = record.size(); Failed(info->Inquiry(info, record.data(), &size))) return {};
  return WithoutSpareBlanks(zentor::ByteReader(record).Seek(kScsiModelOffset).Ascii(kScsiModelLength));
}

}  // namespace board
