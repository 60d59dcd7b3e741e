// Makes one command of every drive's security protocol fail for a while, as a storage driver's may.
#pragma once

#include <map>
#include <type_traits>
#include <utility>

#include "efi/handles.h"
#include "include/protocols/hdd_security.h"

namespace zentor {

template <auto kEntry,
          typename Entry = std::remove_reference_t<decltype(std::declval<HddSecurityProtocol&>().*kEntry)>>
class DriveFault;

//   DriveFault<&HddSecurityProtocol::GetStatus>::Fail(1);  // the next status read of any drive fails
template <auto kEntry, typename... Args>
class DriveFault<kEntry, efi::Status(EFIAPI*)(HddSecurityProtocol*, Args...)> {
 public:
  // The next `count` calls fail with `status`, or every call when `count` is negative; later ones answer
  // as the drive would. Only `drive`'s calls when one is given. Drives installed from now on are not reached.
  static void Fail(int count, efi::Status status = EFI_DEVICE_ERROR,
                   const HddSecurityProtocol* drive = nullptr) {
    left_ = count;
    status_ = status;
    only_ = drive;
    for (const efi::Handle handle : efi::HandlesWith<HddSecurityProtocol>()) {
      auto* each = efi::Open<HddSecurityProtocol>(handle);
      if (each->*kEntry == &Answer) continue;
      real_[each] = each->*kEntry;
      each->*kEntry = &Answer;
    }
  }
  static int calls() { return calls_; }

 private:
  static efi::Status EFIAPI Answer(HddSecurityProtocol* self, Args... args) {
    ++calls_;
    if (left_ != 0 && (!only_ || only_ == self)) {
      if (left_ > 0) --left_;
      return status_;
    }
    return real_.at(self)(self, args...);
  }

  static inline std::map<HddSecurityProtocol*, efi::Status(EFIAPI*)(HddSecurityProtocol*, Args...)> real_;
  static inline const HddSecurityProtocol* only_ = nullptr;
  static inline int left_ = 0;
  static inline int calls_ = 0;
  static inline efi::Status status_ = EFI_DEVICE_ERROR;
};

using StatusReads = DriveFault<&HddSecurityProtocol::GetStatus>;
using FlagReads = DriveFault<&HddSecurityProtocol::GetPasswordFlags>;
using Freezes = DriveFault<&HddSecurityProtocol::Freeze>;

}  // namespace zentor
