#include "frontend/setup_service.h"

#include <algorithm>
#include <vector>

#include "base/byte_writer.h"
#include "base/text.h"
#include "data/string_ids.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "engine/events.h"
#include "engine/hii_languages.h"
#include "engine/save.h"
#include "engine/setup_tables.h"
#include "engine/value_cache.h"
#include "frontend/dialogs/edit_box_dialog.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/file_systems.h"
#include "gui/controls/edit_box.h"
#include "gui/main_window.h"
#include "include/protocols/setup_service.h"
#include "include/user_profile.h"

namespace zentor {
namespace {

constexpr uint64_t kMaxEditBoxLength = UINT16_MAX;

// The engine's tables in the form that other drivers read.
std::vector<ValueCacheEntry> gPublishedCache;
Bytes gPublishedVariables;

SetupVariableInfo Describe(const VariableRecord& variable) {
  SetupVariableInfo info{.guid = variable.guid,
                         .attributes = variable.attributes,
                         .varStoreId = variable.varStoreId,
                         .formSet = variable.formSet,
                         .size = variable.size};
  variable.name.copy(info.name, std::size(info.name) - 1);
  return info;
}

Bytes PackVariableList() {
  // The count and the offsets, rounded up to the alignment of the records.
  const size_t count = gVariableList.size();
  const size_t headerSize = (count + 2) / 2 * 2 * sizeof(uint32_t);
  ByteWriter list;
  list.U32(count);
  for (size_t i = 0; i < count; ++i) list.U32(headerSize + i * sizeof(SetupVariableInfo));
  list.Zeros(headerSize - list.size());
  for (const VariableRecord& variable : gVariableList) list.Write(Describe(variable));
  return list.Take();
}

// A variable that cannot be read has no bytes to lend: like ReadVariableByIndex, its entry is null with the
// error status, its top bit set, in place of a size. It is read again first.
ValueCacheEntry PublishedEntry(VariableIndex index) {
  if (const Status status = ReadAgainIfUnreadable(index); Failed(status))
    return {nullptr, static_cast<uint64_t>(status)};
  return {gValueCache[index].data(), gValueCache[index].size()};
}

Status EFIAPI GetVariableTables(SetupVariableTables* tables) {
  if (!tables) return EFI_INVALID_PARAMETER;
  gPublishedCache.assign(gVariableList.size(), {});
  for (VariableIndex i = 0; i < std::min(gValueCache.size(), gPublishedCache.size()); ++i) {
    gPublishedCache[i] = PublishedEntry(i);
  }
  gPublishedVariables = PackVariableList();
  *tables = {gPublishedCache.data(), reinterpret_cast<const SetupVariableList*>(gPublishedVariables.data())};
  return EFI_SUCCESS;
}

Status EFIAPI WriteVariable(uint32_t index, const void* buffer, uint64_t size) {
  if (!buffer || index >= gVariableList.size()) return EFI_INVALID_PARAMETER;
  return WriteVariableByIndex(index, ToBytes(BytesAt(buffer, size)));  // the buffer may be the cache's own
}

// A caller that tests only for null takes a value that it cannot have for a missing one, as before; the
// size tells them apart.
void* EFIAPI ReadVariable(uint32_t index, uint64_t* size) {
  const efi::Stored<Bytes> stored = ReadStoredByIndex(index);
  void* copy = stored.value().empty() ? nullptr : efi::PoolCopy(stored.value());
  Status failure = stored.unreadable() ? stored.status() : EFI_SUCCESS;
  if (!copy && !stored.value().empty()) failure = EFI_OUT_OF_RESOURCES;
  if (size) *size = copy ? stored.value().size() : static_cast<uint64_t>(failure);
  return copy;
}

std::u16string ReadCallerString(efi::HiiHandle handle, uint16_t id) {
  std::u16string text;
  IgnoreError(GetStringFromHii(handle, id, text));
  return text;
}

// Through the post manager, which has the right box whether or not the graphical setup is still running.
uint8_t EFIAPI ShowMessageRecord(const MessageRecord* record, MsgBoxType type) {
  const auto* postManager = efi::Locate<PostManagerProtocol>();
  if (!record || !postManager) return SetupServiceProtocol::kMessageFailed;
  const std::u16string title = ReadCallerString(record->handle, record->titleId);
  const std::u16string message = ReadCallerString(record->handle, record->messageId);
  uint8_t choice = 0;
  const Status status = postManager->ShowInfoBox(title.c_str(), message.c_str(), type, &choice);
  return Failed(status) ? SetupServiceProtocol::kMessageFailed : choice;
}

// A variable that cannot be read is found, but has no bytes: its store's error, and it is read again first.
Status EFIAPI FindCachedVariable(const char16_t* name, const Guid* guid, void** buffer, uint64_t* size) {
  if (!name || !guid || !buffer || !size) return EFI_INVALID_PARAMETER;
  const auto index = FindVariableByName({name, *guid});
  if (!index) return EFI_NOT_FOUND;
  if (const Status status = ReadAgainIfUnreadable(*index); Failed(status)) return status;
  const MutableByteSpan value = CachedVariableBytes({name, *guid});
  *buffer = value.data();
  *size = value.size();
  return EFI_SUCCESS;
}

uint64_t EFIAPI GetEditBoxEndKey() { return gEditBoxEndKey; }

Status EFIAPI Reserved() { return EFI_SUCCESS; }

// The protocol stays installed after a visit, but its dialogs need the screen of one.
bool IsGuiRunning() { return CMainWindow::GetInstance().GetRootView() != nullptr; }

Status EFIAPI ShowEditBox(efi::HiiHandle handle, uint16_t titleId, uint16_t promptId, char16_t* text,
                          uint64_t maxLength) {
  if (!text) return EFI_INVALID_PARAMETER;
  if (!IsGuiRunning()) return EFI_NOT_READY;
  // No box takes more, and a length near the top of the address space would run past its end.
  maxLength = std::min<uint64_t>(maxLength, kMaxEditBoxLength);
  const std::u16string_view initial(text, std::find(text, text + maxLength, u'\0'));
  const std::optional<std::u16string> entered = ShowEditBoxDialog(
      handle ? GetHiiString(handle, titleId) : GetHiiString(StringId::kEditBoxTitle),
      handle ? GetHiiString(handle, promptId) : GetHiiString(StringId::kEditBoxPrompt), initial, maxLength);
  if (entered) std::copy_n(entered->c_str(), entered->size() + 1, text);
  return EFI_SUCCESS;
}

Status EFIAPI LaunchUserProfilePage(ProfileCallback serializer) {
  if (!serializer) return EFI_INVALID_PARAMETER;
  if (!IsGuiRunning()) return EFI_NOT_READY;
  if (Failed(ScanFileSystems()) || gFileSystemTable.usbVolumes.empty()) {
    FreeFileSystemTable();
    GuiMessageBoxIds(StringId::kUserProfileUnavailable, StringId::kUserProfileNeedsDrive);
    return EFI_LOAD_ERROR;
  }
  RunUserProfilePage(serializer);
  return EFI_SUCCESS;
}

void EFIAPI LoadDefaultsToCache() { LoadOptimizedDefaults(gStdDefaultsCache); }

SetupServiceProtocol gSetupService = {
    GetVariableTables, WriteVariable, ReadVariable, ShowMessageRecord,     FindCachedVariable,
    GetEditBoxEndKey,  Reserved,      ShowEditBox,  LaunchUserProfilePage, LoadDefaultsToCache,
};

}  // namespace

void InstallSetupServiceProtocol() {
  IgnoreError(efi::Install(gImageHandle, gSetupService));  // it is there already on a later visit
  SignalProtocolEvent(kSetupServiceReadyGuid);
}

}  // namespace zentor
