// Whole Ethernet frames of one EtherType, in and out of a network device through its Managed Network driver.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "efi/protocols/managed_network.h"
#include "efi/service_child.h"
#include "update/net/pppoe_frame.h"

namespace zentor {

class EthernetPort {
 public:
  // Called at TPL_CALLBACK; the frame is good for the length of the call.
  using Receiver = std::function<void(ByteSpan frame)>;

  EthernetPort();
  ~EthernetPort();

  Status Open(efi::Handle device, efi::Handle agent, EtherType filter);
  // Nothing lets frames of every type through, which leaves the choice to the receiver.
  Status SetFilter(std::optional<EtherType> filter);
  EthernetAddress address() const;

  Status StartReceiving(Receiver receiver);
  void StopReceiving();

  // A frame that cannot be sent is lost, like any other.
  void Send(Bytes frame);

 private:
  struct Transmission;

  static void EFIAPI OnReceiveDone(efi::EventHandle event, void* self);
  void DeliverFrame();

  efi::SimpleNetworkMode mode_{};
  Receiver receiver_;
  efi::MnpToken receiveToken_{};
  efi::Event receiveEvent_;
  std::vector<std::unique_ptr<Transmission>> transmissions_;
  efi::ServiceChild<efi::ManagedNetwork> mnp_;
};

}  // namespace zentor
