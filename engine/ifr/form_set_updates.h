// Form sets that drivers add, change or remove while setup runs. The HII database's notifications are
// only queued; the tables change when the user interface drains the queue between two of its passes.
#pragma once

#include "efi/types.h"
#include "include/form_set_updates.h"

namespace zentor {

efi::Status WatchFormSets();
void StopWatchingFormSets();

bool FormSetUpdatesPending();
void DiscardFormSetUpdates();

// Parses the form sets anew, with what their drivers publish now (gBrowsedForms names them).
void OpenFormSetsForBrowsing(std::span<const efi::HiiHandle> handles);
// Once gBrowsedForms is gone: parses them as they are outside the call, with the values they have.
void CloseFormSetsForBrowsing(std::span<const efi::HiiHandle> handles);

}  // namespace zentor
