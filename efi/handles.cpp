#include "efi/handles.h"

#include "efi/pool.h"

namespace efi {
namespace {

std::vector<Handle> SearchHandles(SearchType how, const Guid* protocol) {
  size_t count = 0;
  PoolPtr<Handle[]> handles;
  if (Failed(gBS->LocateHandleBuffer(how, protocol, nullptr, &count, Receive(handles)))) return {};
  return {handles.get(), handles.get() + count};
}

}  // namespace

void* LocateInterface(const Guid& protocol) {
  void* interface = nullptr;
  return Succeeded(gBS->LocateProtocol(&protocol, nullptr, &interface)) ? interface : nullptr;
}

void* OpenInterface(Handle handle, const Guid& protocol) {
  void* interface = nullptr;
  return Succeeded(gBS->HandleProtocol(handle, &protocol, &interface)) ? interface : nullptr;
}

bool HasProtocol(Handle handle, const Guid& protocol) {
  void* interface = nullptr;
  return Succeeded(gBS->HandleProtocol(handle, &protocol, &interface));
}

std::vector<Handle> HandlesWith(const Guid& protocol) {
  return SearchHandles(SearchType::kByProtocol, &protocol);
}

std::vector<Handle> AllHandles() { return SearchHandles(SearchType::kAllHandles, nullptr); }

std::vector<Guid> ProtocolsOn(Handle handle) {
  PoolPtr<Guid*[]> list;
  size_t count = 0;
  if (Failed(gBS->ProtocolsPerHandle(handle, Receive(list), &count))) return {};
  std::vector<Guid> protocols;
  for (const Guid* protocol : std::span(list.get(), count)) protocols.push_back(*protocol);
  return protocols;
}

std::vector<OpenProtocolEntry> UsersOf(Handle handle, const Guid& protocol) {
  PoolPtr<OpenProtocolEntry[]> entries;
  size_t count = 0;
  if (Failed(gBS->OpenProtocolInformation(handle, &protocol, Receive(entries), &count))) return {};
  return {entries.get(), entries.get() + count};
}

}  // namespace efi
