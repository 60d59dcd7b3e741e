// The trail of pages that the text-mode setup has walked, so that Esc leads back the way the user came.
#pragma once

#include <optional>

#include "engine/setup_tables.h"

namespace zentor {

// The page from which `page` was entered; none when the trail starts there or does not hold it.
std::optional<PageNumber> FindPageInHistory(PageNumber page);

// Records a move. Going back to a recorded page forgets the pages after it.
void PushPageHistory(PageNumber from, PageNumber to);

void ClearPageHistory();

}  // namespace zentor
