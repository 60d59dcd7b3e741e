// The one kind of node that the screen is made of: a rectangle with children, drawn first to last.
// A view paints its background colour and its image; its handler paints the rest and takes its events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "gui/animation_node.h"
#include "gui/event_handler.h"
#include "gui/geometry.h"
#include "gui/image_ref.h"
#include "gui/layout.h"
#include "gui/weak_view.h"

class SkBitmap;
class SkCanvas;
class SkPicture;

namespace zentor {

class COffscreenSurface;

// A delegate runs for every change that shares a bit with its mask.
enum ViewChange : unsigned {
  kChangeX = 1,
  kChangeY = 2,
  kChangeWidth = 4,
  kChangeHeight = 8,
  kChangeRedraw = 16,
  kChangeSize = kChangeWidth | kChangeHeight,
  kChangeBroughtToFront = kChangeRedraw | kChangeX,
  kChangeLaidOut = kChangeRedraw | kChangeY,
};

enum class BlurStyle : uint8_t { kNormal, kSolid, kOuter, kInner };

// Rows of red, green, blue and alpha: four coefficients and an offset each.
using ColorMatrix = std::array<float, 20>;

// A parent owns its children. While a view hands an event to its handler it keeps itself and its
// ancestors alive, so a handler may remove the page that it is on and still finish its work.
class CView : public RefCounted {
 public:
  // A view without a parent belongs to its creator: MakeRef<CView>().
  CView();
  ~CView() override;

  // ---- The tree.

  // A plain view as the last child. The layout is not told: see NotifyLayoutChildAdded.
  CView* CreateChild();
  CView* AddChild(CView* child);
  void NotifyLayoutChildAdded(CView* child);
  // For good: whatever remembers the child or a view below it forgets that view now,
  // and they are destroyed as soon as no call is running in them.
  void RemoveChild(CView* child);
  void RemoveFromParent();
  bool IsRemoved() const { return removed_; }
  // Keeps this view and its ancestors, and so all that they own, alive.
  [[nodiscard]] std::vector<Ref<CView>> Pin();

  void BringToFront();
  void SendToBack();
  void MoveChildToEnd(CView* child);
  void MoveChildToStart(CView* child);
  // Relinks these children in this order, after any that are not named. Other views are ignored.
  void ReorderChildren(std::span<CView* const> order);

  CView* GetParent() const { return parent_; }
  CView* GetFirstChild() const { return firstChild_; }
  CView* GetLastChild() const { return lastChild_; }
  CView* GetNextSibling() const { return nextSibling_; }
  CView* GetPrevSibling() const { return prevSibling_; }
  std::vector<CView*> GetChildren() const;
  bool IsInside(const CView* ancestor) const;  // a view is inside itself
  CView* FindById(int id);

  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }

  CEventHandler* GetHandler() const { return handler_.get(); }
  void SetHandler(CEventHandler* handler);
  CControl* GetControl() const { return handler_ ? handler_->AsControl() : nullptr; }
  CView* GetHandlerAncestor() const;  // the nearest ancestor that has a handler

  CLayout* GetLayout() const { return layout_.get(); }
  void SetLayout(Ref<CLayout> layout);
  void Relayout();

  // ---- Geometry. x and y count from the position reference, which normally is the parent.

  int GetX() const { return x_; }
  int GetY() const { return y_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  void SetX(int x);
  void SetY(int y);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetPosition(int x, int y);
  void SetSize(int width, int height);

  int GetScreenX() const { return screenX_; }
  int GetScreenY() const { return screenY_; }
  int DistanceX(const CView* other) const { return other->screenX_ - screenX_; }
  int DistanceY(const CView* other) const { return other->screenY_ - screenY_; }
  GuiRect GetBounds() const { return GuiRect::At(screenX_, screenY_, width_, height_); }
  bool ContainsPoint(int screenX, int screenY) const { return GetBounds().Contains(screenX, screenY); }
  bool IsOnScreen() const;

  // The topmost visible view at the point; with `hitTestableOnly`, other descendants are passed over.
  CView* HitTest(int screenX, int screenY, bool hitTestableOnly);
  bool GetHitTestable() const { return hitTestable_; }
  void SetHitTestable(bool on) { hitTestable_ = on; }

  CView* GetPositionReference() const { return positionReference_ ? positionReference_.get() : parent_; }
  void SetPositionReference(CView* view);
  // Children added from now on take this view, not their parent, as their position reference.
  CView* GetContentOrigin() const { return contentOrigin_; }
  void SetContentOrigin(CView* view) { contentOrigin_ = view; }
  bool GetIgnoreContentOrigin() const { return ignoreContentOrigin_; }
  void SetIgnoreContentOrigin(bool on) { ignoreContentOrigin_ = on; }

  // Alignment within the parent; the offsets count from the aligned edge.
  Align GetHAlign() const { return hAlign_; }
  Align GetVAlign() const { return vAlign_; }
  void SetHAlign(Align align);
  void SetVAlign(Align align);
  int GetAlignOffsetX() const { return alignOffsetX_; }
  int GetAlignOffsetY() const { return alignOffsetY_; }
  void SetAlignOffsetX(int offset) { alignOffsetX_ = offset; }
  void SetAlignOffsetY(int offset) { alignOffsetY_ = offset; }

  // Sizing to the visible children (a text element's view: to its text).
  bool GetAutoSize() const { return autoSize_; }
  bool GetAutoWidth() const { return autoWidth_; }
  bool GetAutoHeight() const { return autoHeight_; }
  void SetAutoSize(bool on) { autoSize_ = on; }
  void SetAutoWidth(bool on) { autoWidth_ = on; }
  void SetAutoHeight(bool on) { autoHeight_ = on; }
  int GetAutoSizeExtra() const { return autoSizeExtra_; }
  void SetAutoSizeExtra(int pixels) { autoSizeExtra_ = pixels; }  // added to the automatic width
  void AutoSizeToChildren();

  bool GetNoParentRelayout() const { return noParentRelayout_; }
  void SetNoParentRelayout(bool on) { noParentRelayout_ = on; }

  bool GetClipChildren() const { return clipChildren_; }
  void SetClipChildren(bool on);
  CView* GetClipAncestor() const;
  bool GetKeepInsideClip() const { return keepInsideClip_; }
  void SetKeepInsideClip(bool on) { keepInsideClip_ = on; }
  void KeepInsideClipAncestor();

  // `step` runs once at the end of a pass in which a change of `mask` happened. A view loses its
  // delegates when it leaves its parent, so a step may point to the handler or layout of any ancestor.
  CAnimationNode* AddChangeDelegate(unsigned mask, std::function<void()> step);
  void RemoveChangeDelegate(CAnimationNode* node);
  void NotifyChange(unsigned mask);

  // ---- Appearance. Setting a colour, flag or image that the view already has redraws nothing.

  bool GetVisible() const { return visible_; }
  void SetVisible(bool visible);
  bool IsShown() const;  // it and all its ancestors are visible

  uint8_t GetAlpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha);
  uint8_t GetEffectiveAlpha() const;

  Argb GetBackgroundColor() const { return backgroundColor_; }
  Argb GetForegroundColor() const { return foregroundColor_; }
  void SetBackgroundColor(Argb color);
  void SetForegroundColor(Argb color);

  // In degrees, about a centre that counts from the view's origin.
  int GetRotation() const { return rotation_; }
  int GetRotationCentreX() const { return rotationCentreX_; }
  int GetRotationCentreY() const { return rotationCentreY_; }
  void SetRotation(int degrees);
  void SetRotationCentreX(int x);
  void SetRotationCentreY(int y);

  float GetScale() const { return scale_; }
  void SetScale(float scale);

  // The layers of a widget's frame; a text element reads the first for its drop shadow.
  bool GetDrawShadow() const { return drawShadow_; }
  bool GetDrawBorder() const { return drawBorder_; }
  bool GetDrawFrameFill() const { return drawFrameFill_; }
  void SetDrawShadow(bool on) { SetContentFlag(drawShadow_, on); }
  void SetDrawBorder(bool on) { SetContentFlag(drawBorder_, on); }
  void SetDrawFrameFill(bool on) { SetContentFlag(drawFrameFill_, on); }

  // A shadow widens the area that the view makes dirty.
  bool GetShadow() const { return shadow_; }
  int GetShadowSize() const { return shadowSize_; }
  BlurStyle GetShadowStyle() const { return shadowStyle_; }
  void SetShadow(bool on);
  void SetShadowSize(int pixels);
  void SetShadowStyle(BlurStyle style) { shadowStyle_ = style; }

  // The image is stretched over the view while ShowImage is on. The image cache owns it.
  const SkBitmap* GetImage() const { return image_; }
  bool GetShowImage() const { return showImage_; }
  void SetShowImage(bool on) { SetContentFlag(showImage_, on); }
  void SetImage(const ImageRef& image);
  void ShowImage(const ImageRef& image);  // SetShowImage and SetImage
  void SetImageById(const efi::Guid& package, ImageId id);
  void SetImageUrl(std::string_view url);
  void SetImagePixels(std::span<const Argb> pixels, const efi::Guid& key);  // of the view's size

  bool GetApplyColorMatrix() const { return applyColorMatrix_; }
  void SetApplyColorMatrix(bool on);
  void SetColorMatrix(const ColorMatrix& matrix);
  bool GetBlurBackground() const { return blurBackground_; }
  void SetBlurBackground(bool on);
  bool GetCacheAsSnapshot() const { return cacheAsSnapshot_; }
  void SetCacheAsSnapshot(bool on);

  // Only a view with content is painted; the setters of colours, frame and image turn it on.
  bool GetHasContent() const { return hasContent_; }
  void SetHasContent(bool on) { hasContent_ = on; }
  bool GetOpaque() const { return opaque_; }
  void SetOpaque(bool on) { opaque_ = on; }  // a promise that what is painted covers the view
  bool GetKeepSurfaceContents() const { return keepSurfaceContents_; }
  void SetKeepSurfaceContents(bool on) { keepSurfaceContents_ = on; }

  // ---- Drawing: the update pass repaints marked views into their surfaces, and the paint pass
  // composes the surfaces inside the dirty areas.

  void RequestRedraw();
  void MarkForRedraw();
  bool NeedsRedraw() const { return needsRedraw_; }
  void Invalidate();

  void Draw();
  // The canvas is in screen coordinates and clipped to the dirty areas; `clip` is the screen.
  void Compose(SkCanvas& canvas, const GuiRect& clip, uint8_t parentAlpha = 255);
  bool ShowsBlurredBackground() const;             // it or a visible descendant
  bool CoversOpaquely(const GuiRect& area) const;  // nothing behind it shows in that part of the screen

  COffscreenSurface* GetSurface() const { return surface_.get(); }
  std::span<Argb> EnsureSurface();  // for those who fill the pixels themselves
  void ReleaseSurface();
  bool ReleaseSurfaceIfOffscreen();

  // ---- Focus and selection.

  bool GetFocusable() const { return focusable_; }
  void SetFocusable(bool on) { focusable_ = on; }
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  bool GetKeyToNeighbour() const { return keyToNeighbour_; }
  void SetKeyToNeighbour(bool on) { keyToNeighbour_ = on; }

  // The next view on the way down to the focused one.
  CView* GetInnerView() const { return innerView_; }
  void SetInnerView(CView* view) { innerView_ = view; }
  // Searches `start` (which may be null) and its next or previous siblings, and all below them.
  static CView* FindFirstFocusable(CView* start);
  static CView* FindLastFocusable(CView* start);

  bool GetSelectionGroup() const { return selectionGroup_; }
  void SetSelectionGroup(bool on) { selectionGroup_ = on; }
  bool GetSelected() const { return selected_; }
  void SetSelected(bool on) { selected_ = on; }
  CView* GetSelectedChild() const { return selectedChild_; }
  void SetSelectedChild(CView* view) { selectedChild_ = view; }
  void UpdateSelection();

  // ---- Events, all for the handler. Without one, presses, releases and hovering go to the parent.

  bool OnKey(KeyAction action);
  void OnFocusIn();
  void OnFocusOut();
  void OnTimer(int timerId);
  void OnPointerDown(const PointerEvent& event);
  void OnPointerUp(const PointerEvent& event);
  void OnPointerUpOutside(const PointerEvent& event);
  void OnClick(const PointerEvent& event);
  void OnThirdButton(const PointerEvent& event);
  void OnDrag(const PointerEvent& event);
  void OnPointerEnter(const PointerEvent& event);
  void OnPointerLeave(const PointerEvent& event);

  void Notify(Notification code);
  void NotifyAncestors(Notification code);  // just the nearest one with a handler
  void BroadcastNotify(Notification code);

 private:
  friend class CLayout;
  friend class WeakView;

  struct ChangeDelegate {
    unsigned mask;
    Ref<CAnimationNode> node;
  };
  using PointerOperation = void (CEventHandler::*)(const PointerEvent&);

  template <typename Operation, typename... Args>
  void CallHandler(Operation operation, const Args&... args);
  void Bubble(PointerOperation operation, const PointerEvent& event);

  void LinkChild(CView* child, CView* before);
  void UnlinkChild(CView* child);
  void Forget();

  void MoveTo(int x, int y, ViewChange change);
  void Resize(int width, int height, ViewChange change);
  void UpdateScreenPosition();
  bool IsOffscreen() const;
  void ApplyAlignment();
  void ArrangeChildren(CLayout& layout);
  void ChildGeometryChanged(bool relayout);

  template <typename T>
  void SetComposeProperty(T& property, T value);
  void SetContentFlag(bool& flag, bool on);
  void SetContentColor(Argb& property, Argb color);
  void SetBitmap(const SkBitmap* image);

  GuiRect Rotated(const GuiRect& area) const;
  GuiRect OwnArea() const;
  GuiRect SubtreeArea() const;
  void InvalidateArea(GuiRect area);
  void InvalidateSubtree();
  void DropSnapshots();
  void Repaint();
  void PaintIntoSurface(const GuiRect& area, const SkPicture* picture);
  void ComposeContent(SkCanvas& canvas, const GuiRect& clip, uint8_t alpha);
  void ComposeOwnPixels(SkCanvas& canvas, uint8_t alpha) const;
  void RenderSnapshot();

  CView* parent_ = nullptr;
  CView* firstChild_ = nullptr;
  CView* lastChild_ = nullptr;
  CView* nextSibling_ = nullptr;
  CView* prevSibling_ = nullptr;
  WeakView* weakPointers_ = nullptr;
  Ref<CEventHandler> handler_;
  Ref<CLayout> layout_;
  std::vector<ChangeDelegate> delegates_;
  WeakView positionReference_;
  WeakView contentOrigin_;
  WeakView innerView_;
  WeakView selectedChild_;
  int id_ = 0;
  bool removed_ = false;

  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  int screenX_ = 0;
  int screenY_ = 0;
  int alignOffsetX_ = 0;
  int alignOffsetY_ = 0;
  int autoSizeExtra_ = 0;
  Align hAlign_ = Align::kNone;
  Align vAlign_ = Align::kNone;
  bool autoSize_ = false;
  bool autoWidth_ = false;
  bool autoHeight_ = false;
  bool noParentRelayout_ = false;
  bool ignoreContentOrigin_ = false;
  bool clipChildren_ = false;
  bool keepInsideClip_ = false;
  bool arranging_ = false;
  bool arrangeAgain_ = false;
  bool childMoved_ = false;

  bool visible_ = true;
  bool drawShadow_ = false;
  bool drawBorder_ = true;
  bool drawFrameFill_ = true;
  bool shadow_ = false;
  bool showImage_ = false;
  bool applyColorMatrix_ = false;
  bool blurBackground_ = false;
  bool cacheAsSnapshot_ = false;
  bool hasContent_ = false;
  bool opaque_ = false;
  bool keepSurfaceContents_ = false;
  uint8_t alpha_ = 255;
  BlurStyle shadowStyle_ = BlurStyle::kNormal;
  int shadowSize_ = 0;
  int rotation_ = 0;
  int rotationCentreX_ = 0;
  int rotationCentreY_ = 0;
  float scale_ = 1.0f;
  Argb backgroundColor_ = 0;
  Argb foregroundColor_ = 0;
  const SkBitmap* image_ = nullptr;
  std::unique_ptr<ColorMatrix> colorMatrix_;

  // What the last repaint left. A view that is just a colour needs no surface, and a surface
  // covers only the part of the view that was painted.
  bool needsRedraw_ = false;
  bool surfacesReleased_ = false;
  bool paintedOpaque_ = false;
  Argb paintedColor_ = 0;
  GuiRect paintedArea_;
  std::unique_ptr<COffscreenSurface> surface_;
  std::unique_ptr<COffscreenSurface> snapshot_;

  bool focusable_ = false;
  bool enabled_ = false;
  bool keyToNeighbour_ = false;
  bool hitTestable_ = false;
  bool selectionGroup_ = false;
  bool selected_ = false;
};

}  // namespace zentor
