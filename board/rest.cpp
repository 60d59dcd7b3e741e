#include "base/format.h"
#include "base/text.h"
#include "board/network_services.h"
#include "efi/pool.h"
#include "efi/protocols/http.h"
#include "efi/service_child.h"
#include "include/protocols/network_platform.h"

namespace board {
namespace {

using efi::HttpMessage;
using efi::Status;

constexpr uint32_t kSilenceLimitMs = 10'000;

zentor::DownloadProgressProtocol gProgress;

std::optional<std::u16string> FindHeader(const HttpMessage& message, std::u16string_view name) {
  for (const efi::HttpHeader& header : std::span(message.headers, message.headerCount)) {
    if (zentor::EqualsIgnoringCase(zentor::Widen(header.name), name)) return zentor::Widen(header.value);
  }
  return std::nullopt;
}

void FreeHeaders(const HttpMessage& message) {
  const efi::PoolPtr<efi::HttpHeader[]> headers(message.headers);
  for (const efi::HttpHeader& header : std::span(message.headers, message.headerCount)) {
    efi::PoolDeleter()(header.name);
    efi::PoolDeleter()(header.value);
  }
}

std::optional<std::u16string> PlainUrl(const HttpMessage& request) {
  const std::u16string_view url = request.request->url;
  const size_t path = url.find(u'/', std::u16string_view(u"https://").size());
  const auto address = FindHeader(request, u"HostIP");
  if (!address || path == url.npos) return std::nullopt;
  return zentor::Format(u"http://%s%s", *address, url.substr(path));
}

// One request and its response, on a connection of their own.
class Exchange {
 public:
  Status Send(efi::Handle adapter, const HttpMessage& request) {
    efi::HttpAccessPoint accessPoint{.useDefaultAddress = true};
    const efi::HttpConfig config{
        .version = efi::HttpVersion::k11, .timeoutMs = kSilenceLimitMs, .accessPoint = &accessPoint};
    Status status = http_.Create(adapter, gImageHandle);
    if (Succeeded(status)) status = http_->Configure(http_.get(), &config);
    message_ = request;
    return Failed(status) ? status : Run(http_->Request);
  }

  Status Receive(HttpMessage& response) {
    message_ = {.status = response.status};
    if (const Status status = Run(http_->Response); Failed(status)) return status;
    const auto length = zentor::ParseUnsigned(FindHeader(message_, u"Content-Length").value_or(u""));
    FreeHeaders(message_);
    if (!length) return EFI_UNSUPPORTED;
    if (*length > response.bodySize) return EFI_BUFFER_TOO_SMALL;

    gProgress.total = response.bodySize = *length;
    while (gProgress.received < *length) {
      message_ = {.bodySize = *length - gProgress.received,
                  .body = static_cast<std::byte*>(response.body) + gProgress.received};
      if (const Status status = Run(http_->Response); Failed(status)) return status;
      // A driver that has nothing more to give would otherwise be asked for ever.
      if (message_.bodySize == 0) return EFI_DEVICE_ERROR;
      gProgress.received += message_.bodySize;
    }
    return EFI_SUCCESS;
  }

 private:
  Status Run(decltype(efi::Http::Request) operation) {
    completion_.Arm(token_);
    token_.message = &message_;
    const Status status = operation(http_.get(), &token_);
    return Failed(status) ? status
                          : completion_.Await(http_.get(), token_, efi::Milliseconds(kSilenceLimitMs));
  }

  HttpMessage message_{};
  efi::HttpToken token_{};
  efi::Completion completion_;
  efi::ServiceChild<efi::Http> http_;
};

Status EFIAPI SendReceive(efi::Rest*, HttpMessage* request, HttpMessage* response) {
  gProgress.total = gProgress.received = 0;
  const auto url = PlainUrl(*request);
  if (!url) return EFI_INVALID_PARAMETER;
  efi::HttpRequestLine line{request->request->method, url->c_str()};
  HttpMessage plain = *request;
  plain.request = &line;

  Status status = EFI_NO_MEDIA;
  for (const efi::Handle adapter : efi::HandlesWith(efi::Http::kBindingGuid)) {
    Exchange exchange;
    status = exchange.Send(adapter, plain);
    if (Succeeded(status)) return exchange.Receive(*response);
  }
  return status;
}

Status EFIAPI GetServiceTime(efi::Rest*, efi::Time*) { return EFI_UNSUPPORTED; }

efi::Rest gRest = {SendReceive, GetServiceTime};

}  // namespace

void InstallRest() {
  IgnoreError(efi::Install(gRest));
  IgnoreError(efi::Install(gProgress));
}

}  // namespace board
