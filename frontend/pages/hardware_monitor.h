// The panel of live readings beside the advanced page's forms.
#pragma once

namespace zentor {

struct SetupItemNode;

void BuildHardwareMonitorPanel(SetupItemNode& page);

}  // namespace zentor
