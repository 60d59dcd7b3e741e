// The content of a Secure Boot key variable.
#include <cstdlib>

#include "platform/security/signature_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  if (const auto lists = ValidateSignatureListChain(BytesAt(data, size))) {
    for (const SignatureList& list : *lists) {
      if (list.signatureCount == 0 || ToBytes(list.firstSignature).empty()) std::abort();
    }
  }
  return 0;
}
