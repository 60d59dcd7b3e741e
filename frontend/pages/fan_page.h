// The fan page: a profile for each fan, and a curve to drag in the manual one. A choice programs the fan
// at once and is stored when setup is saved.
#pragma once

#include "frontend/page_rows.h"

namespace zentor {

extern ItemTree gFanPageTree;

void OpenFanControlPage();
// F6; only on the advanced and the easy page.
void OnFanControlHotKey();

}  // namespace zentor
