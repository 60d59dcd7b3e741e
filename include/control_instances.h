// The rows that a form's template control stands for: one for each boot option, drive or form set.
// Implemented in frontend/, and shown by the text-mode pages too.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentor {

struct ControlRecord;

struct ControlInstance {
  std::shared_ptr<ControlRecord> control;
  // In place of the control's own.
  std::optional<std::u16string> prompt = {};
  std::optional<std::u16string> help = {};
};

bool IsTemplateControl(const ControlRecord& control);

std::vector<ControlInstance> ExpandSpecialControl(const ControlRecord& pattern);

}  // namespace zentor
