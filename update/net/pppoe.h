// PPP over Ethernet (RFC 2516): finds an access concentrator, opens a session with it and carries PPP in it.
// Frames and retries are handled at TPL_CALLBACK while the caller waits.
#pragma once

#include "update/net/ethernet_port.h"
#include "update/net/ppp.h"

namespace zentor {

extern ZentorPppoeProtocol gPppoeProtocol;

class PPPOEService {
 public:
  explicit PPPOEService(const PPPOEConfig& config);
  ~PPPOEService();

  Status Open(efi::Handle device, efi::Handle agent);
  // EFI_UNSUPPORTED when no concentrator gives us a session.
  Status Discover();
  // Runs PPP in the session, and publishes ZentorPppoeData.
  Status EstablishSession(Ipv4Address& station, Ipv4Address& dnsServer);
  Status Stop();

 private:
  enum class State { kIdle, kInitiationSent, kRequestSent, kSession, kTerminated };

  static void EFIAPI PPPOE_Timer(efi::EventHandle event, void* self);
  bool IsDiscovering() const { return state_ == State::kInitiationSent || state_ == State::kRequestSent; }
  void EnterDiscoveryState(State state);
  void SendDiscoveryFrame();
  void Retry();
  void PPPOETerminate();
  void Send(EthernetAddress destination, PppoeCode code, ByteSpan payload);

  void Receive_PPPOE_Frame(ByteSpan bytes);
  void PPPOE_Receive_Discovery(const PppoeFrame& frame);
  bool IsExpected(State wanted) const;
  void PPPOE_Receive_PADO(const PppoeFrame& frame, const PppoeTags& tags);
  void PPPOE_Receive_PADS(const PppoeFrame& frame, const PppoeTags& tags);
  void PPPOE_Receive_PADT(const PppoeFrame& frame);
  void PPPOE_Receive_Session(const PppoeFrame& frame);

  Status PPPOE_Install_Session_Data() const;

  bool open_ = false;
  State state_ = State::kIdle;
  uint32_t retries_ = 0;
  uint32_t hostUniq_ = 0;
  EthernetAddress concentrator_{};
  std::optional<Bytes> acName_;
  std::optional<Bytes> cookie_;
  uint16_t sessionId_ = 0;
  PPPService ppp_;
  efi::ServiceChild<efi::Ip4> ip_;  // Held for the length of the session, but not used.
  EthernetPort port_;
};

}  // namespace zentor
