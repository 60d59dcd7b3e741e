#include "frontend/tooltip.h"

#include <algorithm>

#include "gui/application.h"
#include "gui/design_space.h"
#include "gui/main_window.h"
#include "gui/screen_manager.h"
#include "gui/text_button.h"
#include "include/string_lookup.h"

namespace zentor {

void ShowTooltip(StringId text) {
  constexpr int kWidth = 115;
  constexpr int kBelowPointer = 32;
  constexpr int kEdgeDistance = 10;
  const CMainWindow& window = CMainWindow::GetInstance();
  const CGuiApplication& application = CGuiApplication::GetInstance();
  if (!window.GetTooltip()) return;

  CView* view = window.GetTooltip()->GetView();
  view->SetWidth(ScaleX(kWidth));
  window.GetTooltip()->SetLabelText(GetHiiString(text));
  const int x = std::min(application.GetPointerX(), window.GetWidth() - view->GetWidth() - kEdgeDistance);
  const int y = std::min(application.GetPointerY() + kBelowPointer, window.GetHeight() - view->GetHeight());
  view->SetPosition(std::max(x, 0), y);
  view->SetVisible(true);
}

void HideTooltip() {
  if (CView* view = CScreenManager::GetInstance().tooltipView) view->SetVisible(false);
}

}  // namespace zentor
