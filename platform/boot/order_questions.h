// Fills in the options of the one-of questions whose choices are only known at run time: the boot, driver
// and legacy device priorities, and the language.
#pragma once

#include <cstddef>
#include <cstdint>

#include "efi/types.h"

namespace zentor {

struct ControlRecord;

// `position` is the place in the order that this copy of the question stands for.
void BuildBootOrderOptions(ControlRecord& control, uint16_t position);
void BuildDriverOrderOptions(ControlRecord& control, uint16_t position);
void BuildLegacyOrderOptions(ControlRecord& control, uint16_t position);

// Also moves the question to our own string package, which has the languages' names.
void BuildLanguageOptions(ControlRecord& control);

// A string of `package` that holds the name of the option at this place in its list.
uint16_t GetBootOptionStringId(efi::HiiHandle package, size_t listIndex);
uint16_t GetDriverOptionStringId(efi::HiiHandle package, size_t listIndex);

}  // namespace zentor
