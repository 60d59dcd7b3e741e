#include "frontend/tooltip.h"

#include <algorithm>

#include "gui/main_window.h"
#include "gui/screen_manager.h"
#include "gui/text_button.h"
#include "include/string_lookup.h"

namespace zentor {

void ShowTooltip(StringId text) {
  constexpr int kBelowPointer = 32;
  constexpr int kEdgeDistance = 10;
  const CMainWindow& window = CMainWindow::GetInstance();
  const CView* pointer = CScreenManager::GetInstance().pointerView;
  if (!window.GetTooltip() || !pointer) return;

  window.GetTooltip()->SetLabelText(GetHiiString(text));
  CView* view = window.GetTooltip()->GetView();
  const int x = std::min(pointer->GetScreenX(), window.GetWidth() - view->GetWidth() - kEdgeDistance);
  const int y = std::min(pointer->GetScreenY() + kBelowPointer, window.GetHeight() - view->GetHeight());
  view->SetPosition(std::max(x, 0), y);
  view->SetVisible(true);
}

void HideTooltip() {
  if (CView* view = CScreenManager::GetInstance().tooltipView) view->SetVisible(false);
}

}  // namespace zentor
