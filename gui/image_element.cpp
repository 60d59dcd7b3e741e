#include "gui/image_element.h"

#include "gui/view.h"

namespace zentor {

CImageElement::CImageElement(CView* parent) : CEventHandler(parent) {
  constexpr int kPointerSize = 32;
  GetView()->SetSize(kPointerSize, kPointerSize);
  GetView()->ShowImage({.id = POINTER_IMAGE_ARROW});
}

}  // namespace zentor
