#include "gui/image_element.h"

#include "gui/screen_manager.h"
#include "gui/view.h"

namespace zentor {

void ShowPointerImage(ImageId image) {
  if (CView* pointer = CScreenManager::GetInstance().pointerView) pointer->SetImage({.id = image});
}

CImageElement::CImageElement(CView* parent) : CEventHandler(parent) {
  constexpr int kPointerSize = 32;
  GetView()->SetSize(kPointerSize, kPointerSize);
  GetView()->ShowImage({.id = POINTER_IMAGE_ARROW});
}

}  // namespace zentor
