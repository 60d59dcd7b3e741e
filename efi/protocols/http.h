// HTTP messages, the protocol that carries them piece by piece, and the REST protocol that makes one call of
// a whole exchange.
#pragma once

#include "efi/protocols/network.h"

namespace efi {

enum class HttpMethod : uint32_t { kGet };
enum class HttpStatus : uint32_t { kUnsupported = 0, kOk = 3, kAccepted = 5, kNotFound = 21 };

struct HttpRequestLine {
  HttpMethod method;
  const char16_t* url;
};

struct HttpHeader {
  const char* name;
  const char* value;
};

struct HttpMessage {
  union {
    HttpRequestLine* request;
    HttpStatus* status;
  };
  size_t headerCount;
  HttpHeader* headers;  // The receiver of a response frees them.
  size_t bodySize;
  void* body;
};

struct Rest {
  static constexpr Guid kGuid = "0DB48A36-4E54-EA9C-9B09-1EA5BE3A660B"_guid;
  // The response's body size is its buffer's on the way in, and the body's on the way out.
  Status(EFIAPI* SendReceive)(Rest* self, HttpMessage* request, HttpMessage* response);
  Status(EFIAPI* GetServiceTime)(Rest* self, Time* time);
};

struct HttpAccessPoint {
  Boolean useDefaultAddress;
  Ipv4Address station;
  Ipv4Address mask;
  uint16_t port;
};

enum class HttpVersion : uint32_t { k10, k11 };

struct HttpConfig {
  HttpVersion version;
  uint32_t timeoutMs;
  Boolean ipv6;
  HttpAccessPoint* accessPoint;
};

struct HttpToken : CompletionToken {
  HttpMessage* message;
};

struct Http {
  static constexpr Guid kGuid = "7A59B29B-910B-4171-8242-A85A0DF25B5B"_guid;
  static constexpr Guid kBindingGuid = "BDC8E6AF-D9BC-4379-A72A-E0C4E75DAE1C"_guid;
  void* getModeData;
  Status(EFIAPI* Configure)(Http* self, const HttpConfig* config);
  Status(EFIAPI* Request)(Http* self, HttpToken* token);
  void* cancel;
  // With a message that has no status, the next piece of the body.
  Status(EFIAPI* Response)(Http* self, HttpToken* token);
  Status(EFIAPI* Poll)(Http* self);
};

}  // namespace efi
