// The two stores of defaults that come from NVRAM: the board's NVAR records and the user's snapshot.
#include "engine/defaults.h"
#include "engine/nvar_store.h"
#include "engine/value_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentor;
  const ByteSpan input = BytesAt(data, size);
  if (const auto value = GetNvarVariable(input, variables::kBoardSetup)) ToBytes(*value);

  gVariableList.assign(kEngineSetupVariable, {.guid = variables::kBoardGuid, .name = u"Setup", .size = 4});
  gValueCache.assign(gVariableList.size(), Bytes(2));
  gValueCache[kUserDefaultsVariable] = ToBytes(input);
  IgnoreError(RestoreUserDefaults());
  return 0;
}
