#include "platform/security/hdd_devices.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "data/string_ids.h"
#include "efi/device_path.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "efi/protocols/block_io.h"
#include "engine/hii_strings.h"
#include "include/hdd_security.h"

namespace zentor {
namespace {

std::vector<efi::Handle> gKnownHandles;
std::vector<HddSecurityDeviceRecord> gHddSecurityDevices;

// The storage driver is given the addresses of these two.
uint16_t gHddSecurityDeviceCount = 0;
HddSecurityDeviceRecord* gFirstHddSecurityDevice = nullptr;

constexpr int kFreezeAttempts = 2;

bool gFrozen = false;                    // a drive has been frozen: no prompt may follow
std::vector<efi::Handle> gFrozenDrives;  // each has taken its freeze
efi::Event gBeforeOperatingSystem;

void Wipe(HddPassword& password) { zentor::Wipe(std::as_writable_bytes(std::span(password.text))); }

void WipeKeptPasswords() {
  for (HddSecurityDeviceRecord& drive : gHddSecurityDevices) Wipe(drive.keptPassword);
}

// A password on its way to a drive.
struct OutgoingPassword {
  explicit OutgoingPassword(std::u16string_view text) {
    text = text.substr(0, kMaxHddPasswordLength);
    std::transform(text.begin(), text.end(), value.text,
                   [](char16_t c) { return static_cast<char>(ToUpper(c)); });
  }
  ~OutgoingPassword() { Wipe(value); }

  HddPassword value{};
};

// This memory becomes the operating system's, so what is kept must be gone by then.
void KeepPassword(HddSecurityDeviceRecord& drive, const HddPassword& password) {
  drive.keptPassword = password;
  if (gBeforeOperatingSystem) return;
  gBeforeOperatingSystem = efi::Event::OnGroup(efi::kExitBootServicesGroup, TPL_NOTIFY,
                                               [](efi::EventHandle, void*) EFIAPI { WipeKeptPasswords(); });
}

std::span<const size_t> ModelPath(HddBus bus) {
  switch (bus) {
    case HddBus::kIde: return kIdeModelPath;
    case HddBus::kAhci: return kAhciModelPath;
    case HddBus::kNvme: return kNvmeModelPath;
  }
  return {};
}

std::optional<uint32_t> ReadPort(efi::Handle handle) {
  auto* info = efi::Open<efi::DiskInfo>(handle);
  uint32_t channel = 0;
  uint32_t device = 0;
  if (!info || Failed(info->WhichIde(info, &channel, &device))) return std::nullopt;
  return channel;
}

std::optional<HddSecurityDeviceRecord> DescribeDrive(efi::Handle handle, size_t position) {
  auto* security = efi::Open<HddSecurityProtocol>(handle);
  if (!security) return std::nullopt;
  const bool hasPort = security->bus == HddBus::kAhci;
  const auto port = hasPort ? ReadPort(handle) : std::nullopt;
  if (hasPort && !port) return std::nullopt;
  security->driveCount = &gHddSecurityDeviceCount;
  security->drives = &gFirstHddSecurityDevice;

  HddSecurityDeviceRecord drive{.security = security, .strings = gEngineHiiHandle, .handle = handle};
  // A locked drive that is left out is never asked for, so one that does not answer is asked once more.
  auto status = ReadHddStatus(drive);
  if (!status) status = ReadHddStatus(drive);
  if (!status || !efi::DevicePath::Of(handle).Find(efi::NodeKind::kPci)) return std::nullopt;
  drive.locked = *status & HddSecurityProtocol::kLocked;

  const std::u16string model = GetHddModelName(*security);
  std::u16string title = model;
  if (port) {
    title = Format(u"P%d:%s", *port, model);
  } else if (security->bus != HddBus::kNvme) {
    title = Format(u"%s%d:%s", GetHiiString(StringId::kHddTitle), position, model);
  }
  drive.modelId = AddHiiStringAllLanguages(kOwnHiiHandle, model);
  drive.promptId = AddHiiStringAllLanguages(kOwnHiiHandle, title);
  return drive;
}

// The handles of the drives in the list.
std::vector<efi::Handle> RebuildDriveList(const std::vector<efi::Handle>& handles) {
  std::vector<HddSecurityDeviceRecord> drives;
  drives.reserve(handles.size());  // Growing would leave copies of kept passwords behind.
  for (const efi::Handle handle : handles) {
    const auto known =
        std::find_if(gHddSecurityDevices.begin(), gHddSecurityDevices.end(),
                     [&](const HddSecurityDeviceRecord& drive) { return drive.handle == handle; });
    if (known != gHddSecurityDevices.end()) {
      drives.push_back(*known);
    } else if (const auto drive = DescribeDrive(handle, drives.size())) {
      drives.push_back(*drive);
    }
  }
  // A drive that still does not answer changes nothing, and the records stay where callers hold them.
  const bool unchanged =
      std::equal(drives.begin(), drives.end(), gHddSecurityDevices.begin(), gHddSecurityDevices.end(),
                 [](const HddSecurityDeviceRecord& a, const HddSecurityDeviceRecord& b) {
                   return a.handle == b.handle;
                 });
  if (unchanged) {
    for (HddSecurityDeviceRecord& drive : drives) Wipe(drive.keptPassword);
  } else {
    WipeKeptPasswords();
    gHddSecurityDevices = std::move(drives);
    gHddSecurityDeviceCount = static_cast<uint16_t>(gHddSecurityDevices.size());
    gFirstHddSecurityDevice = gHddSecurityDevices.data();
  }
  std::vector<efi::Handle> listed;
  for (const HddSecurityDeviceRecord& drive : gHddSecurityDevices) listed.push_back(drive.handle);
  return listed;
}

}  // namespace

std::span<HddSecurityDeviceRecord> EnumerateHddSecurityDevices() {
  std::vector<efi::Handle> handles = efi::HandlesWith<HddSecurityProtocol>();
  // A drive left out, as it did not answer, is asked again next time.
  if (!std::is_permutation(handles.begin(), handles.end(), gKnownHandles.begin(), gKnownHandles.end()))
    gKnownHandles = RebuildDriveList(handles);
  return gHddSecurityDevices;
}

HddSecurityDeviceRecord* GetHddSecurityDevice(size_t index) {
  const auto drives = EnumerateHddSecurityDevices();
  return index < drives.size() ? &drives[index] : nullptr;
}

std::u16string GetHddModelName(const HddSecurityProtocol& security) {
  const auto path = ModelPath(security.bus);
  const void* at = path.empty() ? nullptr : security.busRecord;
  for (size_t offset : path) {
    if (at) std::memcpy(&at, static_cast<const std::byte*>(at) + offset, sizeof at);
  }
  std::u16string model;
  for (auto* text = static_cast<const char16_t*>(at); text && model.size() < kHddModelLength && *text;
       ++text) {
    model += *text;
  }
  model.erase(model.find_last_not_of(u' ') + 1);
  return model;
}

std::optional<uint16_t> ReadHddStatus(const HddSecurityDeviceRecord& drive) {
  uint16_t status = 0;
  if (Failed(drive.security->GetStatus(drive.security, &status))) return std::nullopt;
  return status;
}

std::optional<uint32_t> ReadHddPasswordFlags(const HddSecurityDeviceRecord& drive) {
  uint32_t flags = 0;
  if (Failed(drive.security->GetPasswordFlags(drive.security, &flags))) return std::nullopt;
  return flags;
}

Status UnlockHdd(std::u16string_view text, HddSecurityDeviceRecord& drive, HddPasswordKind kind) {
  const OutgoingPassword password(text);
  if (Failed(drive.security->Unlock(drive.security, kind, &password.value))) return EFI_ACCESS_DENIED;
  KeepPassword(drive, password.value);
  drive.locked = false;
  if (kind == HddPasswordKind::kMaster) drive.masterUnlocked = true;
  return EFI_SUCCESS;
}

bool SetHddPassword(std::u16string_view text, HddSecurityDeviceRecord& drive, HddPasswordKind kind) {
  const auto status = ReadHddStatus(drive);
  if (!status || (*status & HddSecurityProtocol::kLocked)) return false;
  HddSecurityProtocol* security = drive.security;
  if (text.empty()) return !Failed(security->DisablePassword(security, kind, &drive.keptPassword));
  const OutgoingPassword password(text);
  return !Failed(security->SetPassword(security, kind, &password.value, 0));
}

bool IsHddSecurityFrozen() { return gFrozen; }

// A drive left open could be given a password or erased by whatever runs next, so each one that refuses is
// asked once more, and again at the next boot. So is a drive that the list leaves out: a freeze needs no
// status.
void FreezeHddSecurity() {
  EnumerateHddSecurityDevices();  // so that the list takes in a drive that answers now
  for (const efi::Handle handle : efi::HandlesWith<HddSecurityProtocol>()) {
    auto* security = efi::Open<HddSecurityProtocol>(handle);
    if (!security || std::find(gFrozenDrives.begin(), gFrozenDrives.end(), handle) != gFrozenDrives.end())
      continue;
    for (int attempt = 0; attempt < kFreezeAttempts; ++attempt) {
      if (Failed(security->Freeze(security))) continue;
      gFrozenDrives.push_back(handle);
      gFrozen = true;
      break;
    }
  }
  // What is kept serves setup's password changes only, and a legacy system, which is started without an end
  // of the boot services, would find it in memory.
  WipeKeptPasswords();
}

}  // namespace zentor
