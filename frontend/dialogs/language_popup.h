// The list of languages that drops from a page's language button. A choice takes effect at once.
#pragma once

namespace zentor {

struct SetupItemData;

void OpenLanguagePopup(SetupItemData& button);

}  // namespace zentor
