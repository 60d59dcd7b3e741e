// Form sets that drivers add, change or remove while setup runs. The HII database's notifications are
// only queued; the tables change when the user interface drains the queue between two of its passes.
#pragma once

#include "efi/types.h"

namespace zentor {

efi::Status WatchFormSets();
void StopWatchingFormSets();

bool FormSetUpdatesPending();
// Cheap when nothing is queued.
void ApplyFormSetUpdates();
void DiscardFormSetUpdates();

}  // namespace zentor
