// The dialog that sets, changes or clears the password behind a password question, be it a setup
// password, a drive's or another driver's.
#pragma once

#include <memory>

namespace zentor {

struct ControlRecord;

// Shows the dialog with empty fields. It returns to the current page by itself.
void OpenPasswordDialog(std::shared_ptr<ControlRecord> question);

}  // namespace zentor
