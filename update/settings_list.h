// The readable list of the current settings that the user-profile page writes to a drive.
#pragma once

#include <string>

namespace zentor {

// A byte-order mark, a time stamp, and a line "Prompt [Value]" for every question of the board's own forms
// that holds a setting. Empty when there is no such question.
std::u16string BuildSettingsListText();

}  // namespace zentor
