#include "update/net/pppoe.h"

#include <algorithm>
#include <memory>
#include <new>

#include "base/byte_reader.h"
#include "update/net/net_log.h"
#include "update/net/transport.h"

namespace zentor {
namespace {

constexpr uint64_t kRetryPeriod = efi::Milliseconds(500);
constexpr uint32_t kMaxRetries = 5;
// The retries end discovery long before this.
constexpr uint64_t kDiscoveryBackstop = efi::Seconds(30);

ZentorPppoeData gSessionData;

Bytes ServiceName() { return ByteWriter().Ascii("BIOS").Take(); }

Status EFIAPI PPPOE_DeviceHandle(ZentorPppoeProtocol*, size_t* count, efi::Handle** devices) {
  return LogIfFailed("Error: Locate Handle Buffer = %r\n",
                     ListDevicesWith<efi::ManagedNetwork>(count, devices));
}

Status EFIAPI PPPOE_Start(ZentorPppoeProtocol* self, efi::Handle device, PPPOEService** service,
                          const PPPOEConfig* config) {
  if (!device) return EFI_ABORTED;
  if (!self || !service || !config) return EFI_INVALID_PARAMETER;
  std::unique_ptr<PPPOEService> made(new (std::nothrow) PPPOEService(*config));
  if (!made) return LogIfFailed("EFI OUT OF RESOURCES\n", EFI_OUT_OF_RESOURCES);
  const Status status = made->Open(device, self->imageHandle);
  if (Succeeded(status)) *service = made.release();
  return status;
}

Status EFIAPI PPPOE_Discovery(ZentorPppoeProtocol*, PPPOEService* service) {
  return service ? service->Discover() : EFI_INVALID_PARAMETER;
}

Status EFIAPI PPPOE_Session(ZentorPppoeProtocol*, PPPOEService* service, Ipv4Address* station,
                            Ipv4Address* dnsServer) {
  if (!service || !station || !dnsServer) return EFI_INVALID_PARAMETER;
  return service->EstablishSession(*station, *dnsServer);
}

Status EFIAPI PPPOE_Stop(ZentorPppoeProtocol*, PPPOEService* service) {
  return service ? service->Stop() : EFI_INVALID_PARAMETER;
}

}  // namespace

ZentorPppoeProtocol gPppoeProtocol = {
    .DeviceHandle = PPPOE_DeviceHandle,
    .PPPOEInit = PPPOE_Start,
    .Discovery = PPPOE_Discovery,
    .Session = PPPOE_Session,
    .Stop = PPPOE_Stop,
};

PPPOEService::PPPOEService(const PPPOEConfig& config)
    : ppp_(config, [this](ByteSpan frame) { Send(concentrator_, PppoeCode::kSessionData, frame); }) {}

PPPOEService::~PPPOEService() { IgnoreError(Stop()); }

Status PPPOEService::Open(efi::Handle device, efi::Handle agent) {
  Status status = port_.Open(device, agent, EtherType::kPppoeDiscovery);
  if (Failed(status)) return status;
  status = ip_.Create(device, agent);
  if (Failed(status)) return LogIfFailed("Open Ip Protocol Fail= %r\n", status);
  open_ = true;
  return EFI_SUCCESS;
}

Status PPPOEService::Discover() {
  if (!open_) return EFI_NOT_STARTED;
  // Not kept for the session, which may still stand when a loader starts.
  const auto retryTimer = efi::Event::Timer(efi::TimerDelay::kPeriodic, kRetryPeriod, PPPOE_Timer, this);
  if (!retryTimer) return LogIfFailed("CreateEvent() = %r\n", EFI_OUT_OF_RESOURCES);
  const Status receiving = port_.StartReceiving([this](ByteSpan frame) { Receive_PPPOE_Frame(frame); });
  if (Failed(receiving) && receiving != EFI_ALREADY_STARTED) return receiving;
  {
    const efi::TplGuard guard(TPL_CALLBACK);
    EnterDiscoveryState(State::kInitiationSent);
  }
  const bool over = efi::WaitUntil(kDiscoveryBackstop, [this] { return !IsDiscovering(); });
  return over && state_ == State::kSession ? receiving : LogIfFailed("Discovery fail\n", EFI_UNSUPPORTED);
}

Status PPPOEService::EstablishSession(Ipv4Address& station, Ipv4Address& dnsServer) {
  if (state_ != State::kSession) return EFI_NOT_READY;
  if (const Status status = ppp_.Establish(); Failed(status)) return status;
  station = ppp_.address();
  dnsServer = ppp_.dnsServer();
  NetLog("!!PPP Connect IpConfig!!\n");
  return LogIfFailed("PPPOE_Install_Session_Data = %r\n", PPPOE_Install_Session_Data());
}

Status PPPOEService::Stop() {
  if (!open_) return EFI_SUCCESS;
  if (auto* published = efi::Locate<ZentorPppoeData>()) published->valid = false;
  const efi::TplGuard guard(TPL_CALLBACK);
  const Status status = port_.SetFilter(EtherType::kPppoeDiscovery);
  PPPOETerminate();
  port_.StopReceiving();
  open_ = false;
  return LogIfFailed("Change Discovery Mode = %r\n", status);
}

Status PPPOEService::PPPOE_Install_Session_Data() const {
  auto* published = efi::Locate<ZentorPppoeData>();
  if (!published) {
    published = &gSessionData;
    if (const Status status = efi::Install(gImageHandle, *published); Failed(status)) return status;
  }
  *published = {
      .valid = true,
      .clientAddress = port_.address(),
      .serverAddress = concentrator_,
      .etherType = static_cast<uint16_t>(EtherType::kPppoeSession),
      .versionType = kPppoeVersionAndType,
      .code = static_cast<uint8_t>(PppoeCode::kSessionData),
      .sessionId = __builtin_bswap16(sessionId_),
      .protocol = static_cast<uint16_t>(PppProtocol::kIp),
  };
  return EFI_SUCCESS;
}

void PPPOEService::Send(EthernetAddress destination, PppoeCode code, ByteSpan payload) {
  const EtherType type =
      code == PppoeCode::kSessionData ? EtherType::kPppoeSession : EtherType::kPppoeDiscovery;
  NetLog("PPPOE_Send_Frame: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x\n",
         type, kPppoeVersionAndType, code, sessionId_, payload.size());
  port_.Send(BuildPppoeFrame({destination, port_.address(), type, code, sessionId_, payload}));
}

void PPPOEService::EnterDiscoveryState(State state) {
  state_ = state;
  sessionId_ = 0;
  retries_ = 0;
  SendDiscoveryFrame();
}

void PPPOEService::SendDiscoveryFrame() {
  ByteWriter tags;
  PPPOE_Add_Tag(tags, PppoeTagType::kServiceName, ServiceName());
  PPPOE_Add_Tag(tags, PppoeTagType::kHostUniq, BytesOf(++hostUniq_));
  if (state_ == State::kInitiationSent) return Send(kBroadcastAddress, PppoeCode::kInitiation, tags.bytes());

  if (cookie_) PPPOE_Add_Tag(tags, PppoeTagType::kAcCookie, *cookie_);
  if (tags.size() <= kMaxPppoeTagBytes) Send(concentrator_, PppoeCode::kRequest, tags.bytes());
}

void EFIAPI PPPOEService::PPPOE_Timer(efi::EventHandle, void* self) {
  static_cast<PPPOEService*>(self)->Retry();
}

void PPPOEService::Retry() {
  if (!IsDiscovering()) return;
  if (retries_++ < kMaxRetries) return SendDiscoveryFrame();
  NetLog("PPPOE Debug Message:%a retries exceeded\n", state_ == State::kInitiationSent ? "PADI" : "PADR");
  PPPOETerminate();
}

void PPPOEService::PPPOETerminate() {
  if (state_ == State::kIdle) return NetLog("PPPOE Current State is IDLE\n");
  if (state_ == State::kSession) Send(concentrator_, PppoeCode::kTerminate, {});
  acName_.reset();
  cookie_.reset();
  state_ = State::kIdle;
  ppp_.SetCarrier(false);
  NetLog("PPPOEState set to IDLE\n");
}

void PPPOEService::Receive_PPPOE_Frame(ByteSpan bytes) {
  // In a session the port hears every type, so that a PADT can end it: the rest is none of ours.
  constexpr size_t kEtherTypeOffset = 2 * sizeof(EthernetAddress);
  const auto type = EtherType{ByteReader(bytes).Seek(kEtherTypeOffset).U16Be()};
  if (type != EtherType::kPppoeDiscovery && type != EtherType::kPppoeSession) return;
  const auto frame = ParsePppoeFrame(bytes);
  if (!frame) return NetLog("Packet is Invalid\n");
  if (frame->etherType == EtherType::kPppoeDiscovery) return PPPOE_Receive_Discovery(*frame);
  PPPOE_Receive_Session(*frame);
}

void PPPOEService::PPPOE_Receive_Discovery(const PppoeFrame& frame) {
  const auto tags = ParsePppoeTags(frame.payload);
  if (!tags) return;
  if (frame.destination == kBroadcastAddress) return NetLog("Destion is broadcast address\n");
  if (frame.code == PppoeCode::kOffer) return PPPOE_Receive_PADO(frame, *tags);
  if (frame.source != concentrator_) return NetLog("Packet not from expected server\n");
  if (frame.code == PppoeCode::kConfirmation) return PPPOE_Receive_PADS(frame, *tags);
  if (frame.code == PppoeCode::kTerminate) return PPPOE_Receive_PADT(frame);
  NetLog("PPPOE Debug Message: unkown packet code 0x%x\n", frame.code);
}

bool PPPOEService::IsExpected(State wanted) const {
  if (state_ != wanted) NetLog("State Error: %d\n", state_);
  return state_ == wanted;
}

// An answer that is dropped leaves the retry count alone, or a peer could keep discovery going for ever.
void PPPOEService::PPPOE_Receive_PADO(const PppoeFrame& frame, const PppoeTags& tags) {
  if (frame.sessionId != 0) return NetLog("PADO with nonzero session id\n");
  if (!IsExpected(State::kInitiationSent)) return;
  if (!tags.hostUniq) return NetLog("HaveHostUniq = 0\n");
  if (!tags.acName) return NetLog("ACName == NULL\n");
  if (tags.error) return NetLog("ERROR Type\n");
  if (tags.hostUniq != hostUniq_ || std::ranges::count(tags.serviceNames, ServiceName()) == 0) return;
  if (acName_ && acName_ != tags.acName) return NetLog("AC Name different with earlier record\n");
  if (cookie_ && cookie_ != tags.acCookie) return NetLog("AC Cookie different with earlier record\n");

  concentrator_ = frame.source;
  acName_ = tags.acName;
  cookie_ = tags.acCookie;
  EnterDiscoveryState(State::kRequestSent);
}

void PPPOEService::PPPOE_Receive_PADS(const PppoeFrame& frame, const PppoeTags& tags) {
  if (!IsExpected(State::kRequestSent)) return;
  if (tags.serviceNames.size() > 1) NetLog("more than one service name received\n");
  if (!tags.hostUniq || tags.serviceNames.empty() || (tags.error && frame.sessionId != 0)) return;
  if (tags.hostUniq != hostUniq_) return NetLog("wrong Host-Uniq: 0x%x\n", *tags.hostUniq);
  if (tags.error) return NetLog("ErrorType: %s\n", tags.error);

  sessionId_ = frame.sessionId;
  state_ = State::kSession;
  if (tags.serviceNames.back() != ServiceName()) return PPPOETerminate();
  // Session frames, and the discovery stage's PADT that may end the session.
  IgnoreError(port_.SetFilter(std::nullopt));
  ppp_.SetCarrier(true);
}

void PPPOEService::PPPOE_Receive_PADT(const PppoeFrame& frame) {
  if (frame.sessionId == 0) return NetLog("PADT with 0 session id\n");
  if (!IsExpected(State::kSession) || frame.sessionId != sessionId_) return;
  state_ = State::kTerminated;
  ppp_.SetCarrier(false);
}

void PPPOEService::PPPOE_Receive_Session(const PppoeFrame& frame) {
  if (frame.code != PppoeCode::kSessionData) return NetLog("Session stage packet with non-0 code\n");
  if (state_ != State::kSession || frame.sessionId != sessionId_) return NetLog("Session id is no match\n");
  if (frame.source != concentrator_) return NetLog("Packet not from expected server\n");
  if (frame.destination != port_.address()) return NetLog("Packet is not directly for us\n");
  ppp_.PPP_Interpret(frame.payload);
}

}  // namespace zentor
