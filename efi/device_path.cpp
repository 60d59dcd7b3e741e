#include "efi/device_path.h"

#include <algorithm>

#include "efi/handles.h"

namespace efi {
namespace {

constexpr size_t kHeaderSize = sizeof(DevicePathNode);
constexpr size_t kMaxPathSize = 0xFFFF;

const DevicePathNode& HeaderAt(const std::byte* at) { return *reinterpret_cast<const DevicePathNode*>(at); }

NodeKind KindOf(const DevicePathNode& node) { return static_cast<NodeKind>(node.type << 8 | node.subType); }

// The size up to and including the end node, or 0 when the first `limit` bytes hold no whole path.
size_t Measure(const std::byte* path, size_t limit) {
  for (size_t offset = 0; limit - offset >= kHeaderSize;) {
    const DevicePathNode& node = HeaderAt(path + offset);
    if (node.length < kHeaderSize || node.length > limit - offset) return 0;
    if (KindOf(node) == NodeKind::kEnd) return offset + kHeaderSize;
    offset += node.length;
  }
  return 0;
}

void PutNode(Bytes& out, NodeKind kind, ByteSpan data) {
  const DevicePath::Node node{kind, data};
  const DevicePathNode header{static_cast<uint8_t>(node.type()), node.subType(),
                              static_cast<uint16_t>(kHeaderSize + data.size())};
  const ByteSpan headerBytes = std::as_bytes(std::span(&header, 1));
  out.insert(out.end(), headerBytes.begin(), headerBytes.end());
  out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

DevicePath DevicePath::Parse(ByteSpan bytes) {
  DevicePath path;
  if (const size_t size = Measure(bytes.data(), bytes.size())) {
    path.bytes_.assign(bytes.begin(), bytes.begin() + size - kHeaderSize);
    PutNode(path.bytes_, NodeKind::kEnd, {});
  }
  return path;
}

DevicePath DevicePath::Copy(const DevicePathNode* first) {
  if (!first) return {};
  const auto* bytes = reinterpret_cast<const std::byte*>(first);
  return Parse({bytes, Measure(bytes, kMaxPathSize)});
}

DevicePath DevicePath::Of(Handle handle) { return Copy(Open<DevicePathNode>(handle)); }

std::vector<DevicePath::Node> DevicePath::Nodes() const {
  std::vector<Node> nodes;
  for (size_t offset = 0; offset + kHeaderSize < bytes_.size();) {
    const DevicePathNode& header = HeaderAt(&bytes_[offset]);
    nodes.push_back({KindOf(header), bytes().subspan(offset + kHeaderSize, header.length - kHeaderSize)});
    offset += header.length;
  }
  return nodes;
}

std::optional<DevicePath::Node> DevicePath::Find(NodeKind kind) const {
  for (const Node& node : Nodes()) {
    if (node.kind == kind) return node;
  }
  return std::nullopt;
}

bool DevicePath::StartsWith(const DevicePath& prefix) const {
  return prefix.valid() && prefix.bytes_.size() <= bytes_.size() &&
         std::equal(prefix.bytes_.begin(), prefix.bytes_.end() - kHeaderSize, bytes_.begin());
}

DevicePath& DevicePath::Append(NodeKind kind, ByteSpan data) {
  Bytes longer(bytes_.begin(), bytes_.end() - (valid() ? kHeaderSize : 0));
  PutNode(longer, kind, data.first(std::min(data.size(), kMaxPathSize - kHeaderSize)));
  PutNode(longer, NodeKind::kEnd, {});
  bytes_ = std::move(longer);
  return *this;
}

DevicePath& DevicePath::Append(const DevicePath& tail) {
  for (const Node& node : tail.Nodes()) Append(node.kind, node.data);
  return *this;
}

DevicePath& DevicePath::AppendFile(std::u16string_view path) {
  const std::u16string text(path);
  return Append(NodeKind::kFilePath, std::as_bytes(std::span(text.c_str(), text.size() + 1)));
}

Handle DevicePath::Locate(const Guid& protocol, DevicePath* rest) const {
  const DevicePathNode* remaining = get();
  Handle handle = nullptr;
  if (!remaining || Failed(gBS->LocateDevicePath(&protocol, &remaining, &handle))) return nullptr;
  if (rest) *rest = Copy(remaining);
  return handle;
}

}  // namespace efi
