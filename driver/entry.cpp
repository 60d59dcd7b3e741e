// The driver's entry point.
#include "efi/tables.h"
#include "engine/startup.h"

efi::Status ImageMain(efi::Handle, efi::SystemTable*) { return zentor::SetupEngineEntry(); }
