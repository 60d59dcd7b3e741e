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

// Nothing when the variable is missing or too short.
inline std::optional<uint8_t> ReadBoardItem(BoardItem item) {
  const auto items = efi::ReadVariable(kBoardItemControl);
  const auto index = static_cast<size_t>(item);
  if (!items || index >= items->size()) return std::nullopt;
  return static_cast<uint8_t>((*items)[index]);
}

}  // namespace zentor
