// Pictures of the simulated screen: for looking at, and for comparing with tests/references/<name>.png.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gui/geometry.h"

namespace zentor {

// Writes screens/<name>.png in the build folder and returns its path. Without an area: the whole screen.
std::string SaveScreenPicture(const std::string& name, std::optional<GuiRect> area = {});

// Saves the picture as above, too. With ZENTOR_WRITE_REFERENCES set in the environment, it becomes the
// reference: look at it before checking it in.
testing::AssertionResult MatchesReference(const std::string& name, std::optional<GuiRect> area = {});

}  // namespace zentor
