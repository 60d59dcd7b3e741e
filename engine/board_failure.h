// Gives the board's drivers their turn, before the boot timeout, to report a failed boot or lost
// settings and to ask the user into setup.
#pragma once

namespace zentor {

void CheckBoardFailure();

}  // namespace zentor
