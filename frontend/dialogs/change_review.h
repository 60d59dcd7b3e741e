// The two dialogs that list changed settings: the review before "Save & reset", and the log of the last
// such save.
#pragma once

namespace zentor {

void OpenChangeReview();
void OpenLastModifiedDialog();

}  // namespace zentor
