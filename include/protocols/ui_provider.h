// A protocol that another driver may install to draw the post-time boxes, the progress bar and the
// password prompts in place of the text-mode ones.
#pragma once

#include "efi/tables.h"
#include "include/protocols/post_manager.h"

namespace zentor {

// The engine data whose addresses the provider is given.
enum class UiProviderData : uint32_t {
  kHiiHandle = 0,
  kLanguages = 3,
  kGraphicsOutput = 4,
  kPostStatus = 5,
  kQuietBoot = 6,
  kLogoPlacement = 7,
  kDisabledBootMarker = 8,
  kDisabledDriverMarker = 9,
  kBootLogoTable = 12,
  kBootLogoTableKey = 13,
};

// An element of the array that UiProviderData::kLanguages leads to.
struct UiProviderLanguage {
  const char* code;
  const char16_t* wideCode;
  const char16_t* name;
  uint16_t nameId;
};

enum class PasswordCheckMode : uint32_t { kBoot = 0, kSetupEntry = 1 };

struct UiProviderProtocol {
  static constexpr efi::Guid kGuid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;

  InfoBoxEntry ShowInfoBox;
  InitProgressBarEntry InitProgressBar;
  AdvanceProgressBarEntry AdvanceProgressBar;
  uint32_t(EFIAPI* GetPostStatus)();
  TimedMessageBoxEntry ShowTimedMessageBox;
  SelectionListEntry ShowSelectionList;
  MessageBoxEntry ShowMessageBox;
  ProgressBoxEntry ShowProgressBox;
  TextEntryBoxEntry ShowTextEntryBox;
  efi::Status(EFIAPI* ReadPasswordText)(char16_t* buffer, uint64_t maxLength, uint64_t column, uint64_t row,
                                        uint64_t* timeout);
  void(EFIAPI* OpenPasswordBox)(uint16_t titleId, uint64_t width, uint64_t* column, uint64_t* row);
  void(EFIAPI* ShowPasswordMessage)(uint64_t width, uint16_t stringId, uint64_t column, uint64_t row,
                                    bool wait);
  efi::Status(EFIAPI* Initialize)(efi::Handle image, efi::SystemTable* systemTable);
  void* reserved;
  efi::Status(EFIAPI* SetData)(UiProviderData id, uint64_t count, void* first, void* second);
  // Returns the access level granted; 0 when every try failed.
  uint32_t(EFIAPI* CheckPassword)(PasswordCheckMode mode, uint64_t* tries, uint64_t* timeout);
};
static_assert(sizeof(UiProviderProtocol) == 16 * 8);

}  // namespace zentor
