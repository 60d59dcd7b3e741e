// The box that shows how far a long operation has come. The user cannot dismiss it: it is drawn once
// for each call and stays until it is closed.
#pragma once

#include <cstdint>
#include <string_view>

#include "efi/types.h"
#include "include/protocols/post_manager.h"

namespace zentor {

// These only draw; they read no input.
void OpenProgressBox(std::u16string_view title, std::u16string_view message, uint64_t percent = 0);
void UpdateProgressBox(std::u16string_view title, std::u16string_view message, uint64_t percent);
// Shows the current page again.
void CloseProgressBox();

// The post manager's progress box while the graphical setup runs. An update needs `box`.
efi::Status EFIAPI GuiProgressBox(ProgressBoxMode mode, const char16_t* title, const char16_t* message,
                                  const char16_t* help, uint64_t percent, void** box, BoxHotKey* key);

}  // namespace zentor
