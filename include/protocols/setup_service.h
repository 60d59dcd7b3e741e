// The protocol through which other drivers use the setup's variables and dialogs while setup runs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "efi/types.h"
#include "include/message_record.h"
#include "include/protocols/post_manager.h"

namespace zentor {

// Signalled at every entry into setup, once the protocol can be used.
inline constexpr efi::Guid kSetupServiceReadyGuid = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;

struct ValueCacheEntry {
  void* buffer;
  uint64_t size;
};

struct SetupVariableInfo {
  efi::Guid guid;
  char16_t name[40];
  uint32_t attributes;
  uint32_t varStoreId;
  efi::HiiHandle formSet;
  uint32_t size;
  uint32_t reserved[3];
};
static_assert(sizeof(SetupVariableInfo) == 128);

// `count` offsets follow, each from the start of this record to a SetupVariableInfo.
struct SetupVariableList {
  uint32_t count;
};

// Both are indexed by variable index, and good until the next call of the protocol. The entry of a variable
// that cannot be read has a null buffer and, in place of its size, the error status (its top bit set).
struct SetupVariableTables {
  const ValueCacheEntry* valueCache;
  const SetupVariableList* variableList;
};

enum class ProfileOperation : uint64_t { kLoad = 0, kSave = 1 };

// Of a load. Any other value is an unknown error.
enum class ProfileResult : int64_t {
  kLoaded = 0,
  kDamaged = -1,
  kWrongPlatform = -2,
  kWrongCpuFamily = -3,
  kWrongControlVersion = -4,
};

// Produces and checks the content of a profile file. A load lends it the whole file for the length of the
// call; at a save it names a buffer that stays its own.
using ProfileCallback = ProfileResult(EFIAPI*)(ProfileOperation operation, uint64_t* size, void** buffer);

struct SetupServiceProtocol {
  static constexpr efi::Guid kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;
  static constexpr uint8_t kMessageFailed = 255;

  efi::Status(EFIAPI* GetVariableTables)(SetupVariableTables* tables);
  efi::Status(EFIAPI* WriteVariableByIndex)(uint32_t index, const void* buffer, uint64_t size);
  // The result is pool memory, which the caller frees. Null where there is no value: with `*size` 0 for a
  // variable that is missing or an index past the list, and otherwise with `*size` the error status (its
  // top bit set, which no size has), such as that of a store that could not be read.
  void*(EFIAPI* ReadVariableByIndex)(uint32_t index, uint64_t* size);
  // 0 for the first button, 1 for the second or Esc.
  uint8_t(EFIAPI* ShowMessageRecord)(const MessageRecord* record, MsgBoxType type);
  // Gives the cache's own buffer: writing into it changes the value that setup will save. For a variable
  // that cannot be read, the error of its store, with the out arguments untouched.
  efi::Status(EFIAPI* FindCachedVariable)(const char16_t* name, const efi::Guid* guid, void** buffer,
                                          uint64_t* size);
  uint64_t(EFIAPI* GetEditBoxEndKey)();
  efi::Status(EFIAPI* Reserved)();
  // `text` holds `maxLength` characters and a terminator; Cancel leaves it as it was. A null handle gives
  // a general title and prompt.
  efi::Status(EFIAPI* ShowEditBox)(efi::HiiHandle handle, uint16_t titleId, uint16_t promptId, char16_t* text,
                                   uint64_t maxLength);
  efi::Status(EFIAPI* LaunchUserProfilePage)(ProfileCallback serializer);
  void(EFIAPI* LoadDefaultsToCache)();
};
static_assert(sizeof(SetupServiceProtocol) == 10 * 8);

}  // namespace zentor
