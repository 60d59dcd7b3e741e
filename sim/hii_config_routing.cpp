#include <algorithm>

#include "base/config_string.h"
#include "base/text.h"
#include "efi/device_path.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/hii.h"
#include "sim/hii.h"

namespace sim {
namespace {

using efi::Status;

// The driver whose device path the header names. A string here holds one header.
efi::HiiConfigAccess* FindDriver(std::u16string_view config) {
  const auto wanted = zentor::FindConfigValue(config, u"PATH");
  for (const efi::Handle handle : efi::HandlesWith<efi::HiiConfigAccess>()) {
    const std::u16string header = zentor::BuildConfigHeader({}, {}, efi::DevicePath::Of(handle).bytes());
    if (zentor::FindConfigValue(header, u"PATH") == wanted) return efi::Open<efi::HiiConfigAccess>(handle);
  }
  return nullptr;
}

Status EFIAPI ExtractConfig(efi::HiiConfigRouting*, const char16_t* request, const char16_t** progress,
                            char16_t** results) {
  if (!request || !progress || !results) return EFI_INVALID_PARAMETER;
  *progress = request;
  efi::HiiConfigAccess* driver = FindDriver(request);
  return driver ? driver->ExtractConfig(driver, request, progress, results) : EFI_NOT_FOUND;
}

Status EFIAPI ExportConfig(efi::HiiConfigRouting*, char16_t**) { return EFI_UNSUPPORTED; }

Status EFIAPI RouteConfig(efi::HiiConfigRouting*, const char16_t* configuration, const char16_t** progress) {
  if (!configuration || !progress) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  efi::HiiConfigAccess* driver = FindDriver(configuration);
  return driver ? driver->RouteConfig(driver, configuration, progress) : EFI_NOT_FOUND;
}

Status EFIAPI BlockToConfig(efi::HiiConfigRouting*, const char16_t* request, const void* block,
                            size_t blockSize, char16_t** results, const char16_t** progress) {
  if (!request || !block || !results || !progress) return EFI_INVALID_PARAMETER;
  *progress = request;
  const std::u16string_view text = request;
  const auto ranges = zentor::ParseConfigBlocks(text);
  if (!ranges) return EFI_INVALID_PARAMETER;
  std::u16string response(text.substr(0, text.find(u"&OFFSET=")));
  for (const zentor::ConfigBlock& range : *ranges) {
    if (range.value) return EFI_INVALID_PARAMETER;
    if (range.offset + range.width > blockSize) return EFI_DEVICE_ERROR;
    response +=
        zentor::BuildConfigRange(range.offset, range.width) + u"&VALUE=" +
        zentor::EncodeConfigBlock(zentor::BytesAt(block, blockSize).subspan(range.offset, range.width));
  }
  *results = efi::PoolCopy(response);
  *progress += text.size();
  return EFI_SUCCESS;
}

Status EFIAPI ConfigToBlock(efi::HiiConfigRouting*, const char16_t* configuration, void* block,
                            size_t* blockSize, const char16_t** progress) {
  if (!configuration || !block || !blockSize || !progress) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  const auto ranges = zentor::ParseConfigBlocks(configuration);
  if (!ranges) return EFI_INVALID_PARAMETER;
  for (const zentor::ConfigBlock& range : *ranges) {
    if (!range.value) return EFI_INVALID_PARAMETER;
    if (range.offset + range.width > *blockSize) {
      *blockSize = range.offset + range.width;
      return EFI_BUFFER_TOO_SMALL;
    }
    std::copy(range.value->begin(), range.value->end(), static_cast<std::byte*>(block) + range.offset);
  }
  *progress += std::u16string_view(configuration).size();
  return EFI_SUCCESS;
}

}  // namespace

void InstallHiiConfigRouting() {
  static efi::HiiConfigRouting routing{ExtractConfig, ExportConfig,  RouteConfig,
                                       BlockToConfig, ConfigToBlock, nullptr};
  IgnoreError(efi::Install(routing));
}

}  // namespace sim
