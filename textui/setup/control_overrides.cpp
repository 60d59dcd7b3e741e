#include "textui/setup/control_overrides.h"

#include "include/text_setup.h"

namespace zentor {
namespace {

bool gInstalled = false;

}  // namespace

void InstallControlOverrides() { gInstalled = true; }

bool ControlOverridesInstalled() { return gInstalled; }

}  // namespace zentor
