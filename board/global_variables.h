// The virtual PC's firmware write-protects some global variables and rewrites others at every start. Until an
// operating system takes over, the board serves those names from variables of its own.
#pragma once

namespace board {

// Also announces the board's nine languages. Whoever prepares variables before the board's drivers start
// calls it first; a second call does nothing.
void InstallGlobalVariables();

}  // namespace board
