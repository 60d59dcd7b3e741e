#include "platform/security/tpm.h"

#include "base/byte_reader.h"
#include "efi/handles.h"
#include "engine/value_cache.h"
#include "include/board_setup.h"
#include "include/hardware.h"
#include "include/protocols/platform_security.h"

namespace zentor {
namespace {

constexpr efi::VariableName kPcrBitmap{u"PCRBitmap", "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid};
constexpr uint64_t kTpmAccessRegister = 0xFED40000;
constexpr uint8_t kNoDevice = 0xFF;

struct CopiedByte {
  size_t setupOffset;
  size_t stateOffset;
};
constexpr CopiedByte kCopiedBytes[] = {{20, 19}, {17, 3},  {9, 4},   {16, 8},  {10, 9}, {11, 10},
                                       {12, 11}, {14, 12}, {15, 13}, {19, 14}, {25, 23}};

// Offsets in the board's "Setup". Each PCR bank has a byte that holds its own bit of the bank mask.
constexpr size_t kTpmAbsent = 18;
constexpr size_t kActiveBanks = 28;
constexpr size_t kSupportedBanks = 33;
constexpr size_t kBankCount = 5;

void SetByte(size_t offset, uint8_t value) {
  IgnoreError(SetQuestionNumber(kBoardSetupVariable, offset, 1, value));
}

}  // namespace

void RefreshTpmSettings() {
  const auto* tpm = efi::Locate<TpmStateProtocol>();
  const ByteSpan setup = CachedVariableBytes(variables::kBoardSetup);
  if (!tpm || setup.size() <= static_cast<size_t>(SetupByte::kTpmEnable)) return;

  const bool enabled = ReadSetupByte(setup, SetupByte::kTpmEnable) != 0;
  SetByte(kTpmAbsent, enabled && GetHardware().Read8(kTpmAccessRegister) == kNoDevice);
  for (const CopiedByte& copied : kCopiedBytes) SetByte(copied.setupOffset, tpm->state[copied.stateOffset]);

  // Banks that cannot be read, or are not stored, keep the settings' own bytes.
  const efi::Stored<Bytes> activeBanks = efi::ReadStored(kPcrBitmap);
  for (size_t bank = 0; bank < kBankCount; ++bank) {
    const uint8_t bit = 1 << bank;
    if (activeBanks.found()) SetByte(kActiveBanks + bank, ByteReader(activeBanks.value()).U8() & bit);
    // The forms take the last supported bank as a plain flag.
    const uint8_t supported = tpm->supportedBanks & bit;
    SetByte(kSupportedBanks + bank, bank == kBankCount - 1 ? supported != 0 : supported);
  }
}

}  // namespace zentor
