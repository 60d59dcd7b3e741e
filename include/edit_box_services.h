// What an edit box asks of the front end.
#pragma once

namespace zentor {

struct SetupItemData;

// Tells the user that a number is out of range, and then gives the focus back to the item.
void ReportInvalidInput(const SetupItemData* item);

}  // namespace zentor
