#include "sim/network.h"

#include <algorithm>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/ipv4_text.h"
#include "base/text.h"
#include "efi/event.h"
#include "efi/handles.h"
#include "efi/pool.h"
#include "efi/protocols/dhcp4.h"
#include "efi/protocols/managed_network.h"
#include "efi/protocols/tcp4.h"
#include "efi/protocols/udp4.h"
#include "sim/clock.h"
#include "sim/events.h"

namespace sim {
namespace {

constexpr uint64_t kLatency = efi::Milliseconds(1);

void Complete(efi::CompletionToken* token, Status status) {
  if (!IsOpen(token->event)) Violation("a network token's event was closed while it was pending");
  token->status = status;
  IgnoreError(gBS->SignalEvent(token->event));
}

template <typename Protocol, typename Self>
struct Instance : Protocol, std::enable_shared_from_this<Self> {
  using Interface = Protocol;

  explicit Instance(Adapter& adapter) : Protocol{}, adapter(adapter) {}

  static Self& Of(Protocol* self) { return *static_cast<Self*>(self); }
  static Status EFIAPI NothingToPoll(Protocol*) { return EFI_NOT_READY; }

  // Unless the instance is destroyed first.
  void Later(uint64_t time, std::function<void(Self&)> action) {
    After(time, [weak = this->weak_from_this(), action] {
      if (const auto self = weak.lock()) action(*self);
    });
  }
  void Abort() {}

  Adapter& adapter;
};

// Received packets on their way to the one receive token that an instance may have pending.
template <typename Token, typename Data>
class Inbox {
 public:
  using Describe = void (*)(const Bytes& packet, Data& data);

  Inbox(Adapter& adapter, Describe describe) : adapter_(adapter), describe_(describe) {}

  void Add(Bytes packet) {
    waiting_.push_back(std::move(packet));
    HandOver();
  }

  Status Receive(Token* token) {
    if (token_) return EFI_ACCESS_DENIED;
    token_ = token;
    HandOver();
    return EFI_SUCCESS;
  }

  Status Cancel() {
    if (!token_) return EFI_NOT_FOUND;
    Complete(std::exchange(token_, nullptr), EFI_ABORTED);
    return EFI_SUCCESS;
  }

 private:
  struct Loan {
    Adapter& adapter;
    Bytes packet;
    Data data{};
    efi::Event recycle{};
  };

  static void EFIAPI Recycle(efi::EventHandle, void* context) {
    const std::unique_ptr<Loan> loan(static_cast<Loan*>(context));
    --loan->adapter.lentBuffers;
  }

  void HandOver() {
    if (!token_ || waiting_.empty()) return;
    auto* loan = new Loan{adapter_, std::move(waiting_.front())};
    waiting_.pop_front();
    ++adapter_.lentBuffers;
    loan->recycle = efi::Event::OnSignal(TPL_NOTIFY, Recycle, loan);
    describe_(loan->packet, loan->data);
    loan->data.recycle = loan->recycle.get();
    token_->received = &loan->data;
    Complete(std::exchange(token_, nullptr), EFI_SUCCESS);
  }

  Adapter& adapter_;
  Describe describe_;
  std::deque<Bytes> waiting_;
  Token* token_ = nullptr;
};

struct Ip4Instance : Instance<efi::Ip4, Ip4Instance> {
  using Instance::Instance;
};

struct DhcpInstance : Instance<efi::Dhcp4, DhcpInstance> {
  explicit DhcpInstance(Adapter& adapter) : Instance(adapter) {
    GetModeData = [](Dhcp4* self, efi::Dhcp4Mode* mode) EFIAPI {
      *mode = Of(self).mode;
      return EFI_SUCCESS;
    };
    Configure = [](Dhcp4*, const efi::Dhcp4Config*) EFIAPI { return EFI_SUCCESS; };
    Start = [](Dhcp4* self, efi::EventHandle done) EFIAPI {
      Of(self).Later(efi::Seconds(1), [done](DhcpInstance& dhcp) { dhcp.Finish(done); });
      return EFI_SUCCESS;
    };
  }

  void Finish(efi::EventHandle done) {
    if (const auto& lease = adapter.lease) {
      mode = {.state = efi::Dhcp4State::kBound,
              .client = lease->address,
              .router = lease->router,
              .mask = lease->mask};
    }
    if (adapter.lease || adapter.dhcpGivesUp) IgnoreError(gBS->SignalEvent(done));
  }

  efi::Dhcp4Mode mode{};
};

struct UdpInstance : Instance<efi::Udp4, UdpInstance> {
  explicit UdpInstance(Adapter& adapter) : Instance(adapter), inbox(adapter, Describe) {
    GetModeData = [](Udp4* self, efi::Udp4Config* config, void*, void*, void*) EFIAPI {
      *config = Of(self).config;
      return EFI_SUCCESS;
    };
    Configure = [](Udp4* self, const efi::Udp4Config* config) EFIAPI {
      Of(self).config = *config;
      return EFI_SUCCESS;
    };
    Routes = [](Udp4* self, bool, const Ipv4Address*, const Ipv4Address*, const Ipv4Address* gateway) EFIAPI {
      Of(self).gateway = *gateway;
      return EFI_SUCCESS;
    };
    Transmit = [](Udp4* self, efi::Udp4Token* token) EFIAPI { return Of(self).Send(token); };
    Receive = [](Udp4* self, efi::Udp4Token* token) EFIAPI { return Of(self).inbox.Receive(token); };
    Cancel = [](Udp4* self, efi::Udp4Token*) EFIAPI { return Of(self).inbox.Cancel(); };
    Poll = NothingToPoll;
  }

  static void Describe(const Bytes& packet, efi::Udp4ReceiveData& data) {
    const auto size = static_cast<uint32_t>(packet.size());
    data = {.size = size, .fragmentCount = 1, .fragment = {size, packet.data()}};
  }

  Status Send(efi::Udp4Token* token) {
    const efi::Fragment& payload = token->transmit->fragment;
    adapter.datagrams.push_back({config.station, config.remote, config.remotePort, gateway,
                                 zentor::ToBytes(zentor::BytesAt(payload.data, payload.size))});
    if (auto reply =
            adapter.answerDatagram ? adapter.answerDatagram(adapter.datagrams.back()) : std::nullopt) {
      Later(kLatency, [reply](UdpInstance& udp) { udp.inbox.Add(*reply); });
    }
    Complete(token, EFI_SUCCESS);
    return EFI_SUCCESS;
  }

  void Abort() { IgnoreError(inbox.Cancel()); }

  efi::Udp4Config config{};
  std::optional<Ipv4Address> gateway;
  Inbox<efi::Udp4Token, efi::Udp4ReceiveData> inbox;
};

struct TcpInstance : Instance<efi::Tcp4, TcpInstance> {
  explicit TcpInstance(Adapter& adapter) : Instance(adapter) {
    Configure = [](Tcp4* self, const efi::Tcp4Config* config) EFIAPI {
      constexpr uint16_t kHttpPort = 80;
      TcpInstance& tcp = Of(self);
      tcp.accepted =
          tcp.adapter.webServer == config->accessPoint.remote && config->accessPoint.remotePort == kHttpPort;
      tcp.timeout = efi::Seconds(config->options->connectionTimeout);
      return EFI_SUCCESS;
    };
    Routes = [](Tcp4*, bool, const Ipv4Address*, const Ipv4Address*, const Ipv4Address*)
                 EFIAPI { return EFI_SUCCESS; };
    Connect = [](Tcp4* self, efi::CompletionToken* token) EFIAPI {
      Of(self).Later(Of(self).accepted ? kLatency : Of(self).timeout, [token](TcpInstance& tcp) {
        Complete(token, tcp.accepted ? EFI_SUCCESS : EFI_TIMEOUT);
      });
      return EFI_SUCCESS;
    };
    Close = [](Tcp4*, efi::Tcp4CloseToken* token) EFIAPI {
      Complete(token, EFI_SUCCESS);
      return EFI_SUCCESS;
    };
    Poll = NothingToPoll;
  }

  bool accepted = false;
  uint64_t timeout = 0;
};

struct HttpInstance : Instance<efi::Http, HttpInstance> {
  static constexpr size_t kPieces = 10;
  static constexpr uint64_t kTimePerPiece = efi::Milliseconds(100);

  explicit HttpInstance(Adapter& adapter) : Instance(adapter) {
    Configure = [](Http*, const efi::HttpConfig*) EFIAPI { return EFI_SUCCESS; };
    Request = [](Http* self, efi::HttpToken* token) EFIAPI { return Of(self).Ask(token); };
    Response = [](Http* self, efi::HttpToken* token) EFIAPI {
      Of(self).Later(kTimePerPiece, [token](HttpInstance& http) {
        token->message->status ? http.GiveHead(token) : http.GivePiece(token);
      });
      return EFI_SUCCESS;
    };
    Poll = NothingToPoll;
  }

  Status Ask(efi::HttpToken* token) {
    HttpRequest request{.url = zentor::Narrow(token->message->request->url)};
    if (!adapter.defaultAddress) return EFI_NO_MAPPING;
    if (!adapter.webServer || !adapter.answerRequest ||
        !request.url.starts_with("http://" + zentor::Ipv4Text(*adapter.webServer) + "/")) {
      return EFI_TIMEOUT;
    }
    for (const efi::HttpHeader& header : std::span(token->message->headers, token->message->headerCount)) {
      request.headers.push_back(zentor::Format("%a: %a", header.name, header.value));
    }
    adapter.requests.push_back(request);
    reply = adapter.answerRequest(request);
    Complete(token, EFI_SUCCESS);
    return EFI_SUCCESS;
  }

  void GiveHead(efi::HttpToken* token) const {
    const auto copy = [](const std::string& text) {
      return static_cast<const char*>(efi::PoolCopy(zentor::BytesAt(text.c_str(), text.size() + 1)));
    };
    const efi::HttpHeader length{copy("Content-Length"), copy(std::to_string(reply.body.size()))};
    *token->message->status = reply.status;
    token->message->headerCount = 1;
    token->message->headers = static_cast<efi::HttpHeader*>(efi::PoolCopy(zentor::BytesOf(length)));
    Complete(token, EFI_SUCCESS);
  }

  void GivePiece(efi::HttpToken* token) {
    if (sent >= reply.body.size() / 2 && reply.ending != HttpReply::Ending::kComplete) {
      if (reply.ending == HttpReply::Ending::kClosesHalfway) Complete(token, EFI_ABORTED);
      if (reply.ending == HttpReply::Ending::kRunsDryHalfway) {
        token->message->bodySize = 0;
        Complete(token, EFI_SUCCESS);
      }
      return;
    }
    size_t& size = token->message->bodySize;
    size = std::min({size, reply.body.size() / kPieces + 1, reply.body.size() - sent});
    std::copy_n(reply.body.data() + sent, size, static_cast<std::byte*>(token->message->body));
    sent += size;
    Complete(token, EFI_SUCCESS);
  }

  HttpReply reply;
  size_t sent = 0;
};

struct MnpInstance : Instance<efi::ManagedNetwork, MnpInstance> {
  static constexpr uint32_t kAddressSize = 6;
  static constexpr uint32_t kHeaderSize = 14;

  explicit MnpInstance(Adapter& adapter) : Instance(adapter), inbox(adapter, Describe) {
    GetModeData = [](ManagedNetwork*, efi::MnpConfig*, efi::SimpleNetworkMode* mode) EFIAPI {
      *mode = {
          .addressSize = kAddressSize, .mediaHeaderSize = kHeaderSize, .currentAddress = Adapter::kAddress};
      return EFI_SUCCESS;
    };
    Configure = [](ManagedNetwork* self, const efi::MnpConfig* config) EFIAPI {
      Of(self).filter = config ? std::optional(config->etherTypeFilter) : std::nullopt;
      return EFI_SUCCESS;
    };
    Transmit = [](ManagedNetwork* self, efi::MnpToken* token) EFIAPI { return Of(self).Send(token); };
    Receive = [](ManagedNetwork* self, efi::MnpToken* token) EFIAPI { return Of(self).inbox.Receive(token); };
    Cancel = [](ManagedNetwork* self, efi::MnpToken*) EFIAPI { return Of(self).inbox.Cancel(); };
  }

  static uint16_t EtherTypeOf(ByteSpan frame) {
    return zentor::ByteReader(frame).Seek(2 * kAddressSize).U16Be();
  }

  static void Describe(const Bytes& frame, efi::MnpReceiveData& data) {
    data = {.dataSize = static_cast<uint32_t>(frame.size() - kHeaderSize),
            .etherType = EtherTypeOf(frame),
            .destination = frame.data(),
            .source = frame.data() + kAddressSize,
            .data = frame.data() + kHeaderSize};
  }

  Status Send(efi::MnpToken* token) {
    const efi::MnpTransmitData& data = *token->transmit;
    if (data.headerSize + data.dataSize != data.fragment.size) return EFI_INVALID_PARAMETER;
    const Bytes frame = zentor::ToBytes(zentor::BytesAt(data.fragment.data, data.fragment.size));
    adapter.frames.push_back(frame);
    if (adapter.onFrame) adapter.onFrame(frame);
    Complete(token, EFI_SUCCESS);
    return EFI_SUCCESS;
  }

  void Abort() { IgnoreError(inbox.Cancel()); }

  // Type 0 lets every type through.
  bool Accepts(ByteSpan frame) const {
    return filter && frame.size() >= kHeaderSize && (*filter == 0 || *filter == EtherTypeOf(frame));
  }

  std::optional<uint16_t> filter;  // Nothing until the instance is configured.
  Inbox<efi::MnpToken, efi::MnpReceiveData> inbox;
};

template <typename Child>
struct Binding : efi::ServiceBinding {
  using Protocol = typename Child::Interface;

  Binding(Adapter& adapter, Handle& device) : ServiceBinding{Create, Destroy}, adapter(adapter) {
    MustInstall(device, Protocol::kBindingGuid, static_cast<ServiceBinding*>(this));
  }

  static Status EFIAPI Create(ServiceBinding* self, Handle* handle) {
    auto& binding = *static_cast<Binding*>(self);
    const auto child = std::make_shared<Child>(binding.adapter);
    MustInstall(*handle, Protocol::kGuid, static_cast<Protocol*>(child.get()));
    binding.children[*handle] = child;
    ++binding.adapter.instances;
    return EFI_SUCCESS;
  }

  static Status EFIAPI Destroy(ServiceBinding* self, Handle handle) {
    auto& binding = *static_cast<Binding*>(self);
    const auto child = binding.children.extract(handle);
    if (!child) return EFI_INVALID_PARAMETER;
    child.mapped()->Abort();
    --binding.adapter.instances;
    return efi::Uninstall<Protocol>(handle, *child.mapped());
  }

  Adapter& adapter;
  std::map<Handle, std::shared_ptr<Child>> children;
};

struct Device : Adapter, efi::Ip4Config2 {
  Device() : Ip4Config2{.SetData = Set} {
    MustInstall(handle, Ip4Config2::kGuid, static_cast<Ip4Config2*>(this));
  }

  static Status EFIAPI Set(Ip4Config2* self, Item item, size_t, const void* data) {
    if (item == Item::kManualAddress)
      static_cast<Device*>(self)->defaultAddress = *static_cast<const ManualAddress*>(data);
    return EFI_SUCCESS;
  }

  Handle handle = nullptr;
  Binding<MnpInstance> mnp{*this, handle};
  Binding<Ip4Instance> ip{*this, handle};
  Binding<DhcpInstance> dhcp{*this, handle};
  Binding<UdpInstance> udp{*this, handle};
  Binding<TcpInstance> tcp{*this, handle};
  Binding<HttpInstance> http{*this, handle};
};

}  // namespace

void Adapter::Deliver(Bytes frame) {
  After(kLatency, [this, frame] {
    const auto receivers = static_cast<Device*>(this)->mnp.children;
    for (const auto& [handle, mnp] : receivers) {
      if (mnp->Accepts(frame)) mnp->inbox.Add(frame);
    }
  });
}

Adapter& AddAdapter() {
  PowerOn();
  // Never destroyed: the product may hold instances until the process ends.
  static auto* const devices = new std::list<Device>;
  return devices->emplace_back();
}

}  // namespace sim
