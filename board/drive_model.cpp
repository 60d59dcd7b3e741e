#include "board/drive_model.h"

#include <array>

#include "base/byte_reader.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"

namespace board {
namespace {

constexpr size_t kAtaModelOffset = 54, kAtaModelLength = 40;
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
  std::array<std::byte, 512> record{};
  zentor::ByteReader in(record);
  std::string model;
  if (uint32_t size = record.size(); Succeeded(info->Identify(info, record.data(), &size))) {
    model = in.Seek(kAtaModelOffset).Ascii(kAtaModelLength);
    for (size_t i = 0; i + 1 < model.size(); i += 2) std::swap(model[i], model[i + 1]);
  } else if (size = record.size(); Succeeded(info->Inquiry(info, record.data(), &size))) {
    model = in.Seek(kScsiModelOffset).Ascii(kScsiModelLength);
  }
  return WithoutSpareBlanks(model);
}

}  // namespace board
