// Reads what a question's opcode and scope say about its flags, refresh interval and default values.
#pragma once

#include "engine/setup_tables.h"

namespace zentor {

// The control's form set, question and condition must be set.
void ParseQuestionScope(ControlRecord& control);

ControlType GetCheckboxControlType(const Opcode& checkBox);

// The bytes of a value of that type; 0 for the types without a fixed size.
size_t IfrTypeWidth(efi::IfrType type);

}  // namespace zentor
