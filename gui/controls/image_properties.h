// For controls with pictures of their own: each picture is given by three properties, its id,
// its package, or a firmware-volume file.
#pragma once

#include "gui/image_ref.h"
#include "include/layout_property.h"

namespace zentor {

struct ImagePropertyIds {
  LayoutPropertyId id;
  LayoutPropertyId package;
  LayoutPropertyId file;
};

// Unset when the list names no picture.
inline ImageRef ReadImageProperties(LayoutProperties properties, const ImagePropertyIds& ids) {
  ImageRef image;
  for (const auto& [id, value] : properties) {
    if (id == ids.id) image.id = value.Image();
    if (id == ids.package) image.package = value.Guid();
    if (id == ids.file) image.file = value.Guid();
  }
  return image;
}

}  // namespace zentor
