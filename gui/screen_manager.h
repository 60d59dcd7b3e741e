// The GUI's only path to the screen. Views report what changed; the update event repaints them, and the
// paint event composes the dirty areas into the back buffer and copies just those to the screen.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "gui/geometry.h"
#include "gui/weak_view.h"

namespace zentor {

class COffscreenSurface;

class CScreenManager {
 public:
  static CScreenManager& GetInstance();

  // Makes a back buffer of the root's size; null frees it.
  void SetRootView(CView* root);
  CView* GetRootView() const { return rootView_; }
  const GuiRect& GetFullScreen() const { return fullScreen_; }

  void RequestRedraw(CView* view);
  void RequestUpdate();
  void AddDirtyArea(GuiRect area);

  void Update();
  void Paint();

  // What the last paint event left, row by row; empty without a root.
  std::span<const Argb> GetBackBufferPixels() const;
  void BlurBackBuffer();
  bool IsBlurred() const { return blurred_; }

  WeakView pointerView;
  WeakView tooltipView;
  WeakView defaultKeyView;  // takes the keys while no view has the focus

 private:
  CScreenManager();
  ~CScreenManager();

  WeakView rootView_;
  GuiRect fullScreen_;
  bool blurred_ = false;
  std::unique_ptr<COffscreenSurface> backBuffer_;
  std::vector<GuiRect> dirty_;  // disjoint
};

}  // namespace zentor
