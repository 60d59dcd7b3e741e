// The easy page's choice of a system tuning profile. It stays with the page until it is applied.
#pragma once

namespace zentor {

// Takes the board's profile, and shows it.
void ReadTuningProfile();
void ApplyTuningProfile();

// Through the presets; "Customized" is only ever reported by the board.
void OnTuningNext();
void OnTuningPrevious();

}  // namespace zentor
