// "SIBoardItemControl": one byte for each feature that a board can switch on or off.
#pragma once

#include <optional>

#include "efi/variables.h"

namespace zentor {

inline constexpr efi::VariableName kBoardItemControl{u"SIBoardItemControl",
                                                     "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid};
inline constexpr size_t kBoardItemControlSize = 29;

enum class BoardItem : size_t {
  kBootMenuInEasyMode = 1,
  kShowHotKeyHint = 7,
  kHideLogo = 9,
  kShowMasterPassword = 21,
  kInternetUpdate = 24,
};

// Nothing when the variable is missing, too short or cannot be read. The items only choose what is shown
// and offered; none of them is written from here.
inline std::optional<uint8_t> ReadBoardItem(BoardItem item) {
  const efi::Stored<efi::Bytes> items = efi::ReadStored(kBoardItemControl);
  const auto index = static_cast<size_t>(item);
  if (!items.found() || index >= items.value().size()) return std::nullopt;
  return static_cast<uint8_t>(items.value()[index]);
}

}  // namespace zentor
