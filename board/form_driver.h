// The base of a board driver that publishes a form set: it owns the handle, the package list and the
// Config Access protocol. As it stands it keeps each varstore in the NVRAM variable of the same name.
#pragma once

#include <string>
#include <string_view>

#include "board/ifr_builder.h"
#include "efi/device_path.h"
#include "efi/protocols/hii.h"

namespace board {

class FormDriver {
 public:
  struct Call {
    efi::BrowserAction action;
    QuestionId question;
    efi::IfrType type;
    std::byte* value;  // May be null.
    efi::BrowserActionRequest request = efi::BrowserActionRequest::kNone;

    // For the number types, a boolean and a string id.
    uint64_t number() const;
    void SetNumber(uint64_t number) const;
  };

  FormDriver() = default;
  FormDriver(const FormDriver&) = delete;
  virtual ~FormDriver() = default;

  // The driver must outlive its form set. Publishing again replaces the forms and strings.
  efi::Status Publish(const IfrBuilder& forms);
  efi::Status Withdraw();

  efi::HiiHandle hiiHandle() const { return hiiHandle_; }
  std::u16string GetString(uint16_t id) const;
  efi::Status SetString(uint16_t id, const std::u16string& text) const;

  // The browser's unsaved copy of a buffer store; both work only inside OnCallback. Empty on failure.
  Bytes GetBrowserData(const VarStore& store) const;
  efi::Status SetBrowserData(const VarStore& store, size_t offset, efi::ByteSpan value) const;

 protected:
  // For questions with the callback flag. The browser takes an error from CHANGING or CHANGED as a refusal,
  // and EFI_UNSUPPORTED from any action as leave to go on as if there were no callback.
  virtual efi::Status OnCallback(Call& call);

  // A name/value store comes with the value's name as its own, and holds the value's text. EFI_NOT_FOUND
  // from Load leaves the browser to start from the defaults.
  virtual efi::Status Load(const VarStore& store, Bytes& value);
  virtual efi::Status Save(const VarStore& store, efi::ByteSpan value);

 private:
  struct Protocol : efi::HiiConfigAccess {
    FormDriver* driver;
  };

  static efi::Status EFIAPI ExtractConfig(efi::HiiConfigAccess* self, const char16_t* request,
                                          const char16_t** progress, char16_t** results);
  static efi::Status EFIAPI RouteConfig(efi::HiiConfigAccess* self, const char16_t* configuration,
                                        const char16_t** progress);
  static efi::Status EFIAPI Callback(efi::HiiConfigAccess* self, efi::BrowserAction action, uint16_t question,
                                     uint8_t type, void* value, efi::BrowserActionRequest* request);

  efi::Status InstallProtocols(const efi::Guid& formSet);
  const VarStore* FindStore(std::u16string_view config) const;
  efi::Status ExtractBlocks(const VarStore& store, const char16_t* request, char16_t** results);
  efi::Status ExtractNamed(VarStore store, std::u16string_view request, char16_t** results);
  efi::Status RouteBlocks(const VarStore& store, const char16_t* configuration);
  efi::Status RouteNamed(VarStore store, std::u16string_view configuration);

  Protocol protocol_{{ExtractConfig, RouteConfig, Callback}, this};
  efi::DevicePath path_;
  efi::Handle handle_ = nullptr;
  efi::HiiHandle hiiHandle_ = nullptr;
  std::vector<VarStore> stores_;
};

}  // namespace board
