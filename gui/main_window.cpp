#include "gui/main_window.h"

#include "gui/application.h"
#include "gui/image_element.h"
#include "gui/mouse_dispatcher.h"
#include "gui/screen_manager.h"
#include "gui/text_button.h"

namespace zentor {

CMainWindow& CMainWindow::GetInstance() {
  // This reference lets the window outlive the views of each visit.
  static const Ref<CMainWindow> instance = MakeRef<CMainWindow>();
  return *instance;
}

void CMainWindow::Open(int width, int height) {
  Close();
  rootView_ = MakeRef<CView>();
  rootView_->SetSize(width, height);
  CView* pageHost = rootView_->CreateChild();
  pageHost->SetSize(width, height);
  pageHost->SetHandler(this);
  tooltip_ = Create<CTextButton>(rootView_.get());
  CView* pointer = Create<CImageElement>(rootView_.get())->GetView();
  pointer->SetPosition(width / 2, height / 2);

  CScreenManager& screen = CScreenManager::GetInstance();
  screen.SetRootView(rootView_.get());
  screen.tooltipView = tooltip_->GetView();
  screen.pointerView = pointer;
  // From the root, as the on-screen keyboard's frame lies beside the page host.
  CMouseDispatcher::GetInstance().PushTargetRoot(rootView_.get());
  CGuiApplication::GetInstance().RestartPeriodicTimers();
}

void CMainWindow::Close() {
  if (!rootView_) return;
  CMouseDispatcher::GetInstance().PopTargetRoot();
  CScreenManager::GetInstance().SetRootView(nullptr);
  GetView()->SetHandler(nullptr);
  tooltip_ = nullptr;
  rootView_ = nullptr;
}

}  // namespace zentor
