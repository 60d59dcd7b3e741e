// The areas of the text-mode screen that take mouse clicks: the controls, the help and the key help.
#pragma once

#include <memory>
#include <vector>

#include "textui/hot_key.h"

namespace zentor {

class UiApplication;

// Those of the present screen size; none for a size that has no layout.
std::vector<std::unique_ptr<HotClick>> CreateClickAreas(UiApplication& application);

}  // namespace zentor
