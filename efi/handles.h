// Typed access to the handle database. A protocol is a struct with a `kGuid`; lookups give null when it is
// absent.
#pragma once

#include "efi/tables.h"

namespace efi {

void* LocateInterface(const Guid& protocol);
void* OpenInterface(Handle handle, const Guid& protocol);

// Also true for a protocol installed with a null interface.
bool HasProtocol(Handle handle, const Guid& protocol);

std::vector<Handle> HandlesWith(const Guid& protocol);
std::vector<Handle> AllHandles();

std::vector<Guid> ProtocolsOn(Handle handle);
// Who has `protocol` open on `handle`, and how.
std::vector<OpenProtocolEntry> UsersOf(Handle handle, const Guid& protocol);

// The first instance of a protocol on any handle.
template <typename Protocol>
Protocol* Locate() {
  return static_cast<Protocol*>(LocateInterface(Protocol::kGuid));
}

template <typename Protocol>
Protocol* Open(Handle handle) {
  return static_cast<Protocol*>(OpenInterface(handle, Protocol::kGuid));
}

template <typename Protocol>
std::vector<Handle> HandlesWith() {
  return HandlesWith(Protocol::kGuid);
}

// Installs on `handle`, which is created when it is null.
inline Status Install(Handle& handle, const Guid& protocol, void* interface) {
  return gBS->InstallProtocolInterface(&handle, &protocol, InterfaceType::kNative, interface);
}

template <typename Protocol>
Status Install(Handle& handle, Protocol& interface) {
  return Install(handle, Protocol::kGuid, &interface);
}

// Installs on a handle of its own.
template <typename Protocol>
Status Install(Protocol& interface) {
  Handle handle = nullptr;
  return Install(handle, interface);
}

template <typename Protocol>
Status Uninstall(Handle handle, Protocol& interface) {
  return gBS->UninstallProtocolInterface(handle, &Protocol::kGuid, &interface);
}

}  // namespace efi
