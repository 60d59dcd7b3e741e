// The modal pop-up in which the user chooses one row of a list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "efi/types.h"
#include "include/protocols/post_manager.h"

namespace zentor {

struct ListPopupRequest {
  std::u16string title;
  std::u16string help;
  std::vector<std::u16string> rows;
};

// The chosen row; nothing when a button or Esc closed the pop-up. A request without rows puts up an
// error notice instead and returns at once.
std::optional<uint16_t> RunListPopup(ListPopupRequest request);

// The post manager's selection list while the graphical setup runs. A null handle means the program's
// own strings. EFI_UNSUPPORTED when nothing was chosen.
efi::Status EFIAPI GuiSelectFromList(efi::HiiHandle handle, uint16_t titleId, uint16_t helpId,
                                     SelectionListItem* items, uint16_t count, uint16_t* selected);

}  // namespace zentor
