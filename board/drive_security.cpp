#include <memory>

#include "base/ata_identity.h"
#include "base/format.h"
#include "base/text.h"
#include "board/board.h"

#include "board/security_services.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "efi/variables.h"
#include "include/protocols/hdd_security.h"

namespace board {
namespace {

using namespace zentor;

constexpr int kAttemptsPerPowerOn = 5;

class LockableDrive : public HddSecurityProtocol {
 public:
  LockableDrive(uint32_t port, std::u16string model)
      : HddSecurityProtocol{.GetStatus = OnGetStatus,
                            .SetPassword = OnSetPassword,
                            .Unlock = OnUnlock,
                            .DisablePassword = OnDisablePassword,
                            .Freeze = OnFreeze,
                            .GetPasswordFlags = OnGetPasswordFlags,
                            .busRecord = &portRecord_,
                            .bus = HddBus::kAhci},
        name_(Format(u"DrivePasswords%d", port)),
        model_(std::move(model)),
        passwords_(efi::ReadStoredValue<Passwords>(Variable()).value()),
        locked_(Has(HddPasswordKind::kUser)) {}

 private:
  using Passwords = std::array<Sha256Digest, 2>;  // By kind; zeros for none.

  // The storage driver's own records, as far as setup follows them to the model text.
  struct Identity {
    void* reserved;
    const char16_t* model;
  };
  struct PortRecord {
    std::byte reserved[kAhciModelPath[0]];
    const Identity* identity;
  };

  static LockableDrive& Of(HddSecurityProtocol* self) { return *static_cast<LockableDrive*>(self); }

  efi::VariableName Variable() const { return {name_, kBoardVariableGuid}; }
  Sha256Digest& Stored(HddPasswordKind kind) { return passwords_[kind == HddPasswordKind::kMaster]; }
  bool Has(HddPasswordKind kind) { return !IsAllZero(Stored(kind)); }

  Status Check(HddPasswordKind kind, const HddPassword& password) {
    if (frozen_ || attemptsLeft_ == 0) return EFI_ACCESS_DENIED;
    if (Stored(kind) == Sha256(BytesOf(password))) return EFI_SUCCESS;
    --attemptsLeft_;
    return EFI_ACCESS_DENIED;
  }

  Status Store(HddPasswordKind kind, const Sha256Digest& digest) {
    if (locked_ || frozen_) return EFI_ACCESS_DENIED;
    Stored(kind) = digest;
    return efi::WriteValue(Variable(), efi::kNvBs, passwords_);
  }

  static Status EFIAPI OnGetStatus(HddSecurityProtocol* self, uint16_t* status) {
    LockableDrive& drive = Of(self);
    *status = kSupported | (drive.Has(HddPasswordKind::kUser) ? kEnabled : 0) |
              (drive.locked_ ? kLocked : 0) | (drive.frozen_ ? kFrozen : 0) |
              (drive.attemptsLeft_ == 0 ? kAttemptsUsedUp : 0);
    return EFI_SUCCESS;
  }

  static Status EFIAPI OnGetPasswordFlags(HddSecurityProtocol* self, uint32_t* flags) {
    *flags = (Of(self).Has(HddPasswordKind::kUser) ? kUserInstalled : 0) |
             (Of(self).Has(HddPasswordKind::kMaster) ? kMasterInstalled : 0);
    return EFI_SUCCESS;
  }

  static Status EFIAPI OnSetPassword(HddSecurityProtocol* self, HddPasswordKind kind,
                                     const HddPassword* password, uint16_t) {
    return Of(self).Store(kind, Sha256(BytesOf(*password)));
  }

  static Status EFIAPI OnUnlock(HddSecurityProtocol* self, HddPasswordKind kind,
                                const HddPassword* password) {
    const Status status = Of(self).Check(kind, *password);
    if (!Failed(status)) Of(self).locked_ = false;
    return status;
  }

  // Either password turns the drive's security off; the master password itself stays.
  static Status EFIAPI OnDisablePassword(HddSecurityProtocol* self, HddPasswordKind kind,
                                         const HddPassword* password) {
    const Status status = Of(self).Check(kind, *password);
    return Failed(status) ? status : Of(self).Store(HddPasswordKind::kUser, {});
  }

  static Status EFIAPI OnFreeze(HddSecurityProtocol* self) {
    Of(self).frozen_ = true;
    Log("board: drive frozen");
    return EFI_SUCCESS;
  }

  const std::u16string name_;
  const std::u16string model_;
  const Identity identity_{.model = model_.c_str()};
  const PortRecord portRecord_{.identity = &identity_};
  Passwords passwords_;
  bool locked_;
  bool frozen_ = false;
  int attemptsLeft_ = kAttemptsPerPowerOn;
};

std::vector<std::unique_ptr<LockableDrive>> gDrives;

}  // namespace

void InstallDriveSecurity() {
  for (efi::Handle handle : efi::HandlesWith<efi::DiskInfo>()) {
    auto* info = efi::Open<efi::DiskInfo>(handle);
    const auto identity =
        info->interface == efi::DiskInfo::kAhciInterface ? ReadAtaIdentity(*info) : std::nullopt;
    uint32_t port = 0;
    uint32_t device = 0;
    if (!identity || identity->isPacketDevice || Failed(info->WhichIde(info, &port, &device))) continue;
    gDrives.push_back(std::make_unique<LockableDrive>(port, Widen(identity->model)));
    IgnoreError(efi::Install<HddSecurityProtocol>(handle, *gDrives.back()));
  }
  efi::Handle controller = nullptr;
  IgnoreError(efi::Install(controller, kHddSecurityReadyGuid, nullptr));
}

}  // namespace board
