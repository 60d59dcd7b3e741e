// The BIOS flash utility: the page on which the user picks an image from a drive, and the steps that it
// shares with the internet update.
#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"
#include "include/flash_entry.h"
#include "update/flash_driver.h"

namespace zentor {

// The exit command that runs EnterFlashUtility.
void FlashUtilityCommand();

// Back to the page that the utility was opened from, without a question.
void LeaveFlashUtility();

// What the page's internet button says.
void ShowInternetState(bool online);

// Has the file checked and its flash driver started, and shows its details on the page.
// A refusal is shown in a box.
bool AcceptBiosImage(MutableByteSpan file);

// Asks whether to flash the image that was accepted. `firstLine` goes above its details.
bool ConfirmBiosUpdate(std::u16string_view firstLine = {});

// Flashes an accepted file under the page's progress bar, and resets the system.
// Returns only after a failure, which it has shown in a box.
void FlashAndReset(MutableByteSpan file);

}  // namespace zentor
