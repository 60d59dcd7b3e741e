// The driver of the board's main form set. It also gives a new board its factory settings.
#pragma once

namespace board {

void InstallMainFormDriver();

}  // namespace board
