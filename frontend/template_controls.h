// A form lists boot options, drives, languages and other drivers' forms with one template control, which
// stands for as many rows as a special variable says. This makes the controls of those rows.
#pragma once

#include <string>

#include "engine/setup_tables.h"
#include "include/control_instances.h"

namespace zentor {

// Puts `number` in the place of the first number conversion. The text is another driver's, so it is no
// format.
std::u16string InsertInstanceNumber(std::u16string_view prompt, unsigned number);

}  // namespace zentor
