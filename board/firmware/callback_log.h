// Logs what other drivers answer when setup tells them of a change, so that a scenario can tell a refusal
// from an answer that only means "not handled". The answers themselves pass through untouched.
#pragma once

namespace board {

// For every Config Access protocol that is or will be installed.
void LogChangeCallbacks();

}  // namespace board
