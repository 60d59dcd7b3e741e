// The top of the view tree: the root view, with the page host, the tooltip and the pointer image on it.
// The window is the page host's handler, so GetView() is the view that pages are created on.
#pragma once

#include "base/ref.h"
#include "gui/event_handler.h"
#include "gui/view.h"

namespace zentor {

class CTextButton;

class CMainWindow final : public CEventHandler {
 public:
  static CMainWindow& GetInstance();

  // Builds the views and wires the screen manager and the mouse dispatcher to them. The frame
  // buffer has been initialised and the image package opened before.
  void Open(int width, int height);
  // Destroys every view, and undoes the wiring.
  void Close();

  CView* GetRootView() const { return rootView_.get(); }
  CTextButton* GetTooltip() const { return tooltip_; }
  int GetWidth() const { return rootView_ ? rootView_->GetWidth() : 0; }
  int GetHeight() const { return rootView_ ? rootView_->GetHeight() : 0; }

 private:
  Ref<CView> rootView_;
  CTextButton* tooltip_ = nullptr;
};

}  // namespace zentor
