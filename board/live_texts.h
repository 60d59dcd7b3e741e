// The texts of the main form set that come from the board's other drivers.
#pragma once

#include "board/form_driver.h"

namespace board {

// The processor and the memory.
void WriteInventoryTexts(const FormDriver& driver);

// Brings a row of the Monitor tab up to date; does nothing for a call about another question.
void RefreshReading(const FormDriver& driver, const FormDriver::Call& call);

}  // namespace board
