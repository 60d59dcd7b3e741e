// The view that shows the mouse pointer.
#pragma once

#include "gui/event_handler.h"
#include "include/image_id.h"

namespace zentor {

inline constexpr ImageId POINTER_IMAGE_ARROW{2560};
inline constexpr ImageId POINTER_IMAGE_HAND{2561};

void ShowPointerImage(ImageId image);

class CImageElement final : public CEventHandler {
 public:
  explicit CImageElement(CView* parent);
};

}  // namespace zentor
