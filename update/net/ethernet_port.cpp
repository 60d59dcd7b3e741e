#include "update/net/ethernet_port.h"

#include "base/byte_reader.h"
#include "update/net/net_log.h"

namespace zentor {

// What the driver refers to until it has sent a frame.
struct EthernetPort::Transmission {
  ~Transmission() { Wipe(frame); }  // It may hold a password.

  Bytes frame;
  efi::MnpTransmitData data{};
  efi::MnpToken token{};
  efi::Completion completion;
};

EthernetPort::EthernetPort() = default;
EthernetPort::~EthernetPort() { StopReceiving(); }

Status EthernetPort::Open(efi::Handle device, efi::Handle agent, EtherType filter) {
  Status status = mnp_.Create(device, agent);
  if (Failed(status)) return LogIfFailed("Open Mnp Protocol Fail= %r\n", status);
  status = SetFilter(filter);
  if (Failed(status)) return status;
  return LogIfFailed("Get Underlayer Mode(SnpMode) Fail = %r\n",
                     mnp_->GetModeData(mnp_.get(), nullptr, &mode_));
}

Status EthernetPort::SetFilter(std::optional<EtherType> filter) {
  constexpr uint16_t kEveryType = 0;
  const efi::MnpConfig config = {
      .etherTypeFilter = filter ? static_cast<uint16_t>(*filter) : kEveryType,
      .unicast = true,
      .broadcast = true,
      .flushQueuesOnReset = true,
  };
  return LogIfFailed("Mnp Configuration Data Fail = %r\n", mnp_->Configure(mnp_.get(), &config));
}

EthernetAddress EthernetPort::address() const {
  return ByteReader(BytesOf(mode_.currentAddress)).Read<EthernetAddress>();
}

Status EthernetPort::StartReceiving(Receiver receiver) {
  if (receiveEvent_) return LogIfFailed("EFI ALREADY STARTED\n", EFI_ALREADY_STARTED);
  receiver_ = std::move(receiver);
  receiveEvent_ = efi::Event::OnSignal(TPL_CALLBACK, OnReceiveDone, this);
  receiveToken_ = {{receiveEvent_.get(), EFI_NOT_READY}, {}};
  const Status status = mnp_->Receive(mnp_.get(), &receiveToken_);
  if (Failed(status)) receiveEvent_.Close();
  return status;
}

void EthernetPort::StopReceiving() {
  if (!receiveEvent_) return;
  // The event is closed before its function can run again, and so renew the token.
  const efi::TplGuard guard(TPL_CALLBACK);
  IgnoreError(mnp_->Cancel(mnp_.get(), &receiveToken_));
  receiveEvent_.Close();
}

void EFIAPI EthernetPort::OnReceiveDone(efi::EventHandle, void* self) {
  static_cast<EthernetPort*>(self)->DeliverFrame();
}

void EthernetPort::DeliverFrame() {
  if (receiveToken_.status == EFI_ABORTED) return NetLog("Frame Status Fail\n");
  if (const efi::MnpReceiveData* received = receiveToken_.received;
      received && Succeeded(receiveToken_.status)) {
    ByteWriter frame;
    frame.Append(BytesAt(received->destination, sizeof(EthernetAddress)));
    frame.Append(BytesAt(received->source, sizeof(EthernetAddress)));
    frame.U16Be(received->etherType).Append(BytesAt(received->data, received->dataSize));
    IgnoreError(gBS->SignalEvent(received->recycle));
    receiver_(frame.bytes());
  } else {
    NetLog("Mnp error, Status=%r.\n", receiveToken_.status);
  }
  receiveToken_ = {{receiveEvent_.get(), EFI_NOT_READY}, {}};
  IgnoreError(LogIfFailed("Mnp error, Status=%r.\n", mnp_->Receive(mnp_.get(), &receiveToken_)));
}

void EthernetPort::Send(Bytes frame) {
  const efi::TplGuard guard(TPL_CALLBACK);
  std::erase_if(transmissions_, [](const auto& transmission) { return transmission->completion.done(); });

  auto transmission = std::make_unique<Transmission>();
  transmission->frame = std::move(frame);
  const auto size = static_cast<uint32_t>(transmission->frame.size());
  transmission->data = {
      .dataSize = size - mode_.mediaHeaderSize,
      .headerSize = static_cast<uint16_t>(mode_.mediaHeaderSize),
      .fragmentCount = 1,
      .fragment = {size, transmission->frame.data()},
  };
  transmission->completion.Arm(transmission->token);
  transmission->token.transmit = &transmission->data;
  if (Failed(mnp_->Transmit(mnp_.get(), &transmission->token))) return NetLog("Mnp Transmit Fail\n");
  transmissions_.push_back(std::move(transmission));
}

}  // namespace zentor
