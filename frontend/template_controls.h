// A form lists boot options, drives, languages and other drivers' forms with one template control, which
// stands for as many rows as a special variable says. This makes the controls of those rows.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/setup_tables.h"

namespace zentor {

struct ControlInstance {
  std::shared_ptr<ControlRecord> control;
  std::optional<std::u16string> prompt = {};  // in place of the control's own
};

bool IsTemplateControl(const ControlRecord& control);

std::vector<ControlInstance> ExpandSpecialControl(const ControlRecord& pattern);

// Puts `number` in the place of the first number conversion. The text is another driver's, so it is no
// format.
std::u16string InsertInstanceNumber(std::u16string_view prompt, unsigned number);

}  // namespace zentor
