// Reads and writes the variables of other drivers through HII configuration, and tracks the calls
// into those drivers during which they may use BrowserCallback.
#pragma once

#include <optional>
#include <string>

#include "engine/setup_tables.h"
#include "include/value_changes.h"

namespace efi {
struct HiiConfigAccess;
}

namespace zentor {

// Whether the variable is read and written with the runtime variable services instead.
bool IsEngineOwnedVariable(VariableIndex index, const VariableRecord& record);

// What ExtractVariableConfig returns for an answer of EFI_SUCCESS that does not hold the range asked for.
inline constexpr efi::Status kUnreadableAnswer = EFI_PROTOCOL_ERROR;

// On success `out` holds exactly `width` bytes.
efi::Status ExtractVariableConfig(const VariableRecord& record, size_t offset, size_t width, Bytes& out);
efi::Status RouteVariableConfig(const VariableRecord& record, ByteSpan value);
// False for the one store that routing never writes.
bool IsRoutedVariable(const VariableRecord& record);

// Sends an ACTION question's configuration string, if it has one, to its driver.
efi::Status ProcessRefConfigRequest(const ControlRecord& control);

// "GUID=...&NAME=...&PATH=..."
efi::Status GetVariableConfigHeader(const VariableRecord& record, std::u16string& header);
efi::Status OpenConfigAccess(efi::HiiHandle formSet, efi::HiiConfigAccess*& access);
// The device path of the driver that published the form set, as text; empty when it has none.
std::u16string FormSetDevicePathText(efi::HiiHandle formSet);

// Lives for the length of a call into a form set's driver, which the engine makes in the middle of a change.
// Calls nest.
class DriverCall {
 public:
  // A callback, in which the driver may work on the browser's copies of its values; or ExtractConfig or
  // RouteConfig, by which setup loads or saves a store, and in which those copies are not the page's.
  enum class Purpose { kCallback, kStoreAccess };

  explicit DriverCall(efi::HiiHandle formSet, VariableIndex variable = 0,
                      Purpose purpose = Purpose::kCallback);
  ~DriverCall();
  DriverCall(const DriverCall&) = delete;
  DriverCall& operator=(const DriverCall&) = delete;

  // The innermost call that runs; null outside any, and while only the one that waits in SendForm is left.
  static const DriverCall* Current();
  // Whether a call into the form set's driver has not returned yet, one that waits included.
  static bool IsCalling(efi::HiiHandle formSet);

  const efi::HiiHandle formSet;
  const VariableIndex variable;  // The variable of the question that the call is for; 0 when it has none.
  const Purpose purpose;
  // The priority that the call was made at. What runs above it, such as another driver's timer, is not the
  // call's own code.
  const efi::Tpl tpl;

  // Whether the caller is the callback's own code, which may show forms: it waits there for the user, which
  // only the priority that the engine called it at allows.
  static bool IsCallbackCode();

 private:
  friend class SendFormWait;

  const ChangeInProgress change_;
  const DriverCall* outer_;
};

// Lives while forms that a driver sent from its callback are pages of the visit. Its call waits for the user
// meanwhile: neither it nor the changes that it came in count as in progress, and the pages work as usual.
// When it ends, the call and those changes are back as they were, with the priority that they began at.
class SendFormWait {
 public:
  SendFormWait();
  ~SendFormWait();
  SendFormWait(const SendFormWait&) = delete;
  SendFormWait& operator=(const SendFormWait&) = delete;

 private:
  const DriverCall* const waiting_;
  const ChangesSetAside changes_;
};

}  // namespace zentor
