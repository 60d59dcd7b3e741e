#include "sim/handles.h"

#include <algorithm>
#include <list>
#include <set>

#include "efi/device_path.h"
#include "efi/pool.h"
#include "sim/events.h"
#include "sim/firmware.h"

namespace sim {
namespace {

using efi::SearchType;

struct Interface {
  Handle handle;
  Guid protocol;
  void* pointer;
  uint64_t serial;
  std::vector<efi::OpenProtocolEntry> users;
};

struct Registration {
  Guid protocol;
  efi::EventHandle event;
  uint64_t lastReported;
};

// In order of installation. A handle exists while it has an interface, and its value is never reused.
std::list<Interface> gInterfaces;
std::list<Registration> gRegistrations;
uint64_t gLastSerial = 0;
std::function<void(const Guid&)> gObserver;

void NoteFound(const Guid& protocol) {
  if (gObserver) gObserver(protocol);
}

template <typename Predicate>
Interface* FindIf(Predicate matches) {
  const auto found = std::find_if(gInterfaces.begin(), gInterfaces.end(), matches);
  return found == gInterfaces.end() ? nullptr : &*found;
}

Interface* Find(Handle handle, const Guid& protocol) {
  return FindIf([&](const Interface& entry) { return entry.handle == handle && entry.protocol == protocol; });
}

bool Exists(Handle handle) {
  return FindIf([&](const Interface& entry) { return entry.handle == handle; });
}

// Like real firmware, a new registration reports the interfaces that were there before it, too.
Interface* TakeNextArrival(void* key) {
  auto& registration = *static_cast<Registration*>(key);
  Interface* next = FindIf([&](const Interface& entry) {
    return entry.protocol == registration.protocol && entry.serial > registration.lastReported;
  });
  if (next) registration.lastReported = next->serial;
  return next;
}

void Add(Handle handle, Guid protocol, void* pointer) {
  gInterfaces.push_back({handle, protocol, pointer, ++gLastSerial});
  for (const Registration& registration : gRegistrations) {
    if (registration.protocol == protocol && IsOpen(registration.event))
      IgnoreError(gBS->SignalEvent(registration.event));
  }
}

Status EFIAPI InstallProtocolInterface(Handle* handle, const Guid* protocol, efi::InterfaceType,
                                       void* pointer) {
  if (!handle || !protocol || (*handle && (!Exists(*handle) || Find(*handle, *protocol))))
    return EFI_INVALID_PARAMETER;
  if (!*handle) *handle = reinterpret_cast<Handle>(++gLastSerial << 8);
  Add(*handle, *protocol, pointer);
  return EFI_SUCCESS;
}

Status EFIAPI UninstallProtocolInterface(Handle handle, const Guid* protocol, void* pointer) {
  if (!Exists(handle) || !protocol) return EFI_INVALID_PARAMETER;
  const Interface* found = Find(handle, *protocol);
  if (!found || found->pointer != pointer) return EFI_NOT_FOUND;
  gInterfaces.remove_if([found](const Interface& entry) { return &entry == found; });
  return EFI_SUCCESS;
}

Status EFIAPI ReinstallProtocolInterface(Handle handle, const Guid* protocol, void* oldPointer,
                                         void* newPointer) {
  const Status status = UninstallProtocolInterface(handle, protocol, oldPointer);
  if (Succeeded(status)) Add(handle, *protocol, newPointer);
  return status;
}

Status EFIAPI OpenProtocol(Handle handle, const Guid* protocol, void** pointer, Handle agent,
                           Handle controller, uint32_t attributes) {
  RequireFirmwareMode();
  const bool testOnly = attributes == efi::kOpenTestProtocol;
  if (!Exists(handle) || !protocol || (!pointer && !testOnly)) return EFI_INVALID_PARAMETER;
  Interface* found = Find(handle, *protocol);
  if (!found) return EFI_UNSUPPORTED;
  NoteFound(*protocol);
  if (!testOnly) *pointer = found->pointer;
  if (agent) found->users.push_back({agent, controller, attributes, 1});
  return EFI_SUCCESS;
}

Status EFIAPI HandleProtocol(Handle handle, const Guid* protocol, void** pointer) {
  return OpenProtocol(handle, protocol, pointer, nullptr, nullptr, efi::kOpenByHandleProtocol);
}

Status EFIAPI CloseProtocol(Handle handle, const Guid* protocol, Handle agent, Handle controller) {
  Interface* found = Find(handle, *protocol);
  const auto isCaller = [&](const efi::OpenProtocolEntry& user) {
    return user.agent == agent && user.controller == controller;
  };
  return found && std::erase_if(found->users, isCaller) != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

template <typename T>
Status GiveList(const std::vector<T>& list, T** buffer, size_t* count) {
  *count = list.size();
  *buffer = static_cast<T*>(efi::PoolCopy(std::as_bytes(std::span(list))));
  return *buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

Status EFIAPI OpenProtocolInformation(Handle handle, const Guid* protocol, efi::OpenProtocolEntry** entries,
                                      size_t* count) {
  const Interface* found = Find(handle, *protocol);
  return found ? GiveList(found->users, entries, count) : EFI_NOT_FOUND;
}

Status EFIAPI ProtocolsPerHandle(Handle handle, Guid*** protocols, size_t* count) {
  std::vector<Guid*> guids;
  for (Interface& entry : gInterfaces) {
    if (entry.handle == handle) guids.push_back(&entry.protocol);
  }
  return guids.empty() ? EFI_INVALID_PARAMETER : GiveList(guids, protocols, count);
}

Status EFIAPI RegisterProtocolNotify(const Guid* protocol, efi::EventHandle event, void** key) {
  if (!protocol || !event || !key) return EFI_INVALID_PARAMETER;
  gRegistrations.remove_if([](const Registration& registration) { return !IsOpen(registration.event); });
  *key = &gRegistrations.emplace_back(Registration{*protocol, event, 0});
  return EFI_SUCCESS;
}

std::vector<Handle> Search(SearchType how, const Guid* protocol, void* key) {
  std::vector<Handle> handles;
  if (how == SearchType::kByRegisterNotify) {
    if (const Interface* arrival = TakeNextArrival(key)) handles.push_back(arrival->handle);
    return handles;
  }
  std::set<Handle> seen;
  for (const Interface& entry : gInterfaces) {
    const bool wanted = how == SearchType::kAllHandles || entry.protocol == *protocol;
    if (wanted && seen.insert(entry.handle).second) handles.push_back(entry.handle);
  }
  if (how == SearchType::kByProtocol && !handles.empty()) NoteFound(*protocol);
  return handles;
}

Status EFIAPI LocateHandle(SearchType how, const Guid* protocol, void* key, size_t* size, Handle* buffer) {
  const auto handles = Search(how, protocol, key);
  return handles.empty() ? EFI_NOT_FOUND : CopyOut(std::as_bytes(std::span(handles)), size, buffer);
}

Status EFIAPI LocateHandleBuffer(SearchType how, const Guid* protocol, void* key, size_t* count,
                                 Handle** buffer) {
  *count = 0;
  *buffer = nullptr;
  const auto handles = Search(how, protocol, key);
  return handles.empty() ? EFI_NOT_FOUND : GiveList(handles, buffer, count);
}

Status EFIAPI LocateProtocol(const Guid* protocol, void* key, void** pointer) {
  RequireFirmwareMode();
  const Interface* found = key ? TakeNextArrival(key)
                               : FindIf([&](const Interface& entry) { return entry.protocol == *protocol; });
  if (found) NoteFound(*protocol);
  *pointer = found ? found->pointer : nullptr;
  return found ? EFI_SUCCESS : EFI_NOT_FOUND;
}

Status EFIAPI LocateDevicePath(const Guid* protocol, const efi::DevicePathNode** path, Handle* device) {
  if (!protocol || !path || !*path) return EFI_INVALID_PARAMETER;
  const auto wanted = efi::DevicePath::Copy(*path);
  size_t longest = 0;
  for (const Handle handle : Search(SearchType::kByProtocol, protocol, nullptr)) {
    const auto candidate = efi::DevicePath::Of(handle);
    if (!wanted.StartsWith(candidate) || candidate.bytes().size() <= longest) continue;
    longest = candidate.bytes().size();
    *device = handle;
  }
  if (longest == 0) return EFI_NOT_FOUND;
  *path =
      reinterpret_cast<const efi::DevicePathNode*>(reinterpret_cast<const std::byte*>(*path) + longest) - 1;
  return EFI_SUCCESS;
}

// Every simulated device is connected from the start.
Status EFIAPI ConnectController(Handle controller, Handle*, const efi::DevicePathNode*, bool) {
  return Exists(controller) ? EFI_NOT_FOUND : EFI_INVALID_PARAMETER;
}

Status EFIAPI DisconnectController(Handle controller, Handle, Handle) {
  return Exists(controller) ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

}  // namespace

void OnProtocolFound(std::function<void(const Guid&)> observer) { gObserver = std::move(observer); }

void RemoveProtocol(const Guid& protocol) {
  gInterfaces.remove_if([&](const Interface& entry) { return entry.protocol == protocol; });
}

void RemoveHandle(Handle handle) {
  gInterfaces.remove_if([&](const Interface& entry) { return entry.handle == handle; });
}

void ProvideHandleServices(efi::BootServices& services) {
  services.InstallProtocolInterface = InstallProtocolInterface;
  services.ReinstallProtocolInterface = ReinstallProtocolInterface;
  services.UninstallProtocolInterface = UninstallProtocolInterface;
  services.HandleProtocol = HandleProtocol;
  services.OpenProtocol = OpenProtocol;
  services.CloseProtocol = CloseProtocol;
  services.OpenProtocolInformation = OpenProtocolInformation;
  services.ProtocolsPerHandle = ProtocolsPerHandle;
  services.RegisterProtocolNotify = RegisterProtocolNotify;
  services.LocateHandle = LocateHandle;
  services.LocateHandleBuffer = LocateHandleBuffer;
  services.LocateProtocol = LocateProtocol;
  services.LocateDevicePath = LocateDevicePath;
  services.ConnectController = ConnectController;
  services.DisconnectController = DisconnectController;
}

}  // namespace sim
