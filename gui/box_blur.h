// The blur behind a view that asks for one: a box of 21 x 21 pixels, with the edges repeated outwards.
#pragma once

#include <span>

#include "gui/geometry.h"

namespace zentor {

// In place; every pixel comes out opaque.
void BoxBlurBackground(std::span<Argb> pixels, int width, int height);

}  // namespace zentor
