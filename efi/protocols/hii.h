// The Human Interface Infrastructure: the package database, strings, fonts, configuration routing and access,
// and the form browser.
#pragma once

#include "efi/protocols/graphics_output.h"
#include "efi/tables.h"

namespace efi {

enum class HiiPackageType : uint8_t {
  kAll = 0,
  kGuid = 1,
  kForms = 2,
  kStrings = 4,
  kFonts = 5,
  kImages = 6,
  kSimpleFonts = 7,
  kDevicePath = 8,
  kEnd = 0xDF,
};

// `length` covers the header and the packages behind it. Also the protocol that holds an image's own list.
struct [[gnu::packed]] HiiPackageList {
  static constexpr Guid kGuid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;
  Guid guid;
  uint32_t length;
};
static_assert(sizeof(HiiPackageList) == 20);

struct [[gnu::packed]] HiiPackageHeader {
  uint32_t length : 24;
  HiiPackageType type;
};
static_assert(sizeof(HiiPackageHeader) == 4);

enum class HiiNotifyType : uint64_t { kNewPack = 1, kRemovePack = 2, kExportPack = 4, kAddPack = 8 };

struct HiiDatabase {
  static constexpr Guid kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;
  using Notify = Status(EFIAPI*)(HiiPackageType type, const Guid* packageGuid,
                                 const HiiPackageHeader* package, HiiHandle handle, HiiNotifyType notifyType);
  Status(EFIAPI* NewPackageList)(HiiDatabase* self, const HiiPackageList* list, Handle driver,
                                 HiiHandle* handle);
  Status(EFIAPI* RemovePackageList)(HiiDatabase* self, HiiHandle handle);
  Status(EFIAPI* UpdatePackageList)(HiiDatabase* self, HiiHandle handle, const HiiPackageList* list);
  Status(EFIAPI* ListPackageLists)(HiiDatabase* self, HiiPackageType type, const Guid* packageGuid,
                                   size_t* size, HiiHandle* handles);
  Status(EFIAPI* ExportPackageLists)(HiiDatabase* self, HiiHandle handle, size_t* size, void* buffer);
  Status(EFIAPI* RegisterPackageNotify)(HiiDatabase* self, HiiPackageType type, const Guid* packageGuid,
                                        Notify notify, HiiNotifyType notifyType, Handle* registration);
  Status(EFIAPI* UnregisterPackageNotify)(HiiDatabase* self, Handle registration);
  void* findKeyboardLayouts;
  void* getKeyboardLayout;
  void* setKeyboardLayout;
  Status(EFIAPI* GetPackageListHandle)(HiiDatabase* self, HiiHandle handle, Handle* driver);
};

// Sizes are in bytes and count the NUL. Languages are RFC 4646 codes; a list of them is joined by ';'.
struct HiiString {
  static constexpr Guid kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;
  Status(EFIAPI* NewString)(HiiString* self, HiiHandle handle, uint16_t* id, const char* language,
                            const char16_t* languageName, const char16_t* text, const void* fontInfo);
  Status(EFIAPI* GetString)(HiiString* self, const char* language, HiiHandle handle, uint16_t id,
                            char16_t* text, size_t* size, void** fontInfo);
  Status(EFIAPI* SetString)(HiiString* self, HiiHandle handle, uint16_t id, const char* language,
                            const char16_t* text, const void* fontInfo);
  Status(EFIAPI* GetLanguages)(HiiString* self, HiiHandle handle, char* languages, size_t* size);
  Status(EFIAPI* GetSecondaryLanguages)(HiiString* self, HiiHandle handle, const char* primary,
                                        char* languages, size_t* size);
};

struct HiiImageOutput {
  uint16_t width;
  uint16_t height;
  union {
    BltPixel* bitmap;
    GraphicsOutput* screen;
  };
};

struct HiiRowInfo {
  size_t startIndex;
  size_t endIndex;
  size_t lineHeight;
  size_t lineWidth;
  size_t baselineOffset;
};

struct HiiFont {
  static constexpr Guid kGuid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;
  Status(EFIAPI* StringToImage)(HiiFont* self, uint32_t flags, const char16_t* text, const void* displayInfo,
                                HiiImageOutput** image, size_t x, size_t y, HiiRowInfo** rows,
                                size_t* rowCount, size_t* columns);
  void* stringIdToImage;
  // The caller frees the image and its bitmap.
  Status(EFIAPI* GetGlyph)(HiiFont* self, char16_t character, const void* displayInfo, HiiImageOutput** image,
                           size_t* baseline);
  void* getFontInfo;
};

// `progress` points into the request; the caller frees `results`.
struct HiiConfigRouting {
  static constexpr Guid kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;
  Status(EFIAPI* ExtractConfig)(HiiConfigRouting* self, const char16_t* request, const char16_t** progress,
                                char16_t** results);
  Status(EFIAPI* ExportConfig)(HiiConfigRouting* self, char16_t** results);
  Status(EFIAPI* RouteConfig)(HiiConfigRouting* self, const char16_t* configuration,
                              const char16_t** progress);
  Status(EFIAPI* BlockToConfig)(HiiConfigRouting* self, const char16_t* request, const void* block,
                                size_t blockSize, char16_t** results, const char16_t** progress);
  Status(EFIAPI* ConfigToBlock)(HiiConfigRouting* self, const char16_t* configuration, void* block,
                                size_t* blockSize, const char16_t** progress);
  void* getAltConfig;
};

enum class BrowserAction : uint64_t {
  kChanging = 0,
  kChanged = 1,
  kRetrieve = 2,
  kFormOpen = 3,
  kFormClose = 4,
  kSubmitted = 5,
  kDefaultStandard = 0x1000,
  kDefaultManufacturing = 0x1001,
};

enum class BrowserActionRequest : uint64_t {
  kNone,
  kReset,
  kSubmit,
  kExit,
  kFormSubmitExit,
  kFormDiscardExit,
  kFormApply,
  kFormDiscard,
  kReconnect,
};

struct HiiConfigAccess {
  static constexpr Guid kGuid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;
  Status(EFIAPI* ExtractConfig)(HiiConfigAccess* self, const char16_t* request, const char16_t** progress,
                                char16_t** results);
  Status(EFIAPI* RouteConfig)(HiiConfigAccess* self, const char16_t* configuration,
                              const char16_t** progress);
  // `value` points to an IFR value of the IFR type `type`.
  Status(EFIAPI* Callback)(HiiConfigAccess* self, BrowserAction action, uint16_t questionId, uint8_t type,
                           void* value, BrowserActionRequest* request);
};

struct FormBrowser2 {
  static constexpr Guid kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;
  Status(EFIAPI* SendForm)(FormBrowser2* self, const HiiHandle* handles, size_t handleCount,
                           const Guid* formSet, uint16_t formId, const void* screenDimensions,
                           BrowserActionRequest* request);
  Status(EFIAPI* BrowserCallback)(FormBrowser2* self, size_t* resultsSize, char16_t* results, bool retrieve,
                                  const Guid* variableGuid, const char16_t* variableName);
};

}  // namespace efi
