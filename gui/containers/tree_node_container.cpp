#include "gui/containers/tree_node_container.h"

#include <algorithm>
#include <utility>

#include "gui/animation_node.h"
#include "gui/canvas.h"
#include "gui/containers/tree_node_layout.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/image_cache.h"
#include "gui/text_element.h"
#include "gui/value_text.h"

namespace zentor {
namespace {

constexpr int kRowHeight = 23;
constexpr int kDefaultTextSize = 20;
constexpr int kMarkerMargin = 5;
constexpr Argb kLabelColor = 0xFFFFFFFF;
constexpr Argb kFocusedRowColor = 0x55FFFFFF;
constexpr Argb kHoveredRowColor = 0x33FFFFFF;

// Both count from the right end of the row: where a click activates, and where the marker lights up.
constexpr GuiRect kMarkerClickArea = {-22, 1, 1, 24};
constexpr GuiRect kMarkerHoverArea = {-14, 7, -4, 22};

// A row grows with its text, but the marks keep their size.
int RowHeight() { return ScaleY(kRowHeight); }

bool IsInMarkerArea(const GuiRect& area, const PointerEvent& event, int rowWidth) {
  return area.Contains(event.x - rowWidth, event.y - (RowHeight() - kRowHeight) / 2);
}

template <typename Container>
Container* AsContainer(const CView* view, ContainerClassTag tag) {
  CEventHandler* handler = view->GetHandler();
  return handler && handler->IsOwnedBy(tag) ? static_cast<Container*>(handler) : nullptr;
}

template <typename Container>
Container* FindAncestor(const CView* view, ContainerClassTag tag) {
  while ((view = view->GetParent())) {
    if (auto* container = AsContainer<Container>(view, tag)) return container;
  }
  return nullptr;
}

}  // namespace

CTreeNodeContainer::CTreeNodeContainer(CView* parent)
    : CContainer(parent), children_(GetInnerView()->CreateChild()), label_(Create<CTextElement>(children_)) {
  SetOwner(ContainerClassTag::kTreeNode);
  label_->fontSize = ScaleY(kDefaultTextSize);
  label_->multiLine = false;
  label_->GetView()->SetForegroundColor(kLabelColor);
  label_->GetView()->SetAutoWidth(true);

  const auto layout = MakeRef<CTreeNodeLayout>();
  layout_ = layout.get();
  children_->SetLayout(layout);
  children_->AddChangeDelegate(kChangeLaidOut, [this] {
    if (followsContent_) OnHeightChanged();
  });
}

void CTreeNodeContainer::ApplyProperties(LayoutProperties properties) {
  CContainer::ApplyProperties(properties);
  for (const LayoutProperty& property : properties) ApplyOwnProperty(property);
  if (style.font) label_->fontId = style.font;
  if (style.textSize) label_->fontSize = style.textSize;
  label_->GetView()->SetHeight(RowHeight());

  layout_->SetMetrics(style);
  layout_->Apply(children_);
  followsContent_ = GetView()->GetAutoHeight();
  OnHeightChanged();
}

void CTreeNodeContainer::ApplyOwnProperty(const LayoutProperty& property) {
  const LayoutValue& value = property.value;
  CView* label = label_->GetView();
  switch (property.id) {
    case GUI_PROP_TEXT_ALIGN: label->SetHAlign(value.As<Align>()); break;
    case GUI_PROP_TEXT_V_ALIGN: label->SetVAlign(value.As<Align>()); break;
    case GUI_PROP_AUTO_SIZE: label->SetAutoSize(value.Flag()); break;
    case GUI_PROP_TEXT_X: label->SetX(value.Int()); break;
    case GUI_PROP_EXPANDABLE: expandable_ = value.Flag(); break;
    case GUI_PROP_EXPANDED_ICON: expandedIcon_ = value.Image(); break;
    case GUI_PROP_COLLAPSED_ICON: collapsedIcon_ = value.Image(); break;
    case GUI_PROP_MARKER: marker_ = value.Image(); break;
    case GUI_PROP_MARKER_HOT: hotMarker_ = value.Image(); break;
    default: break;
  }
}

void CTreeNodeContainer::SetBoundData(GuiValue value) {
  CContainer::SetBoundData(std::move(value));
  if (GetBoundData().HasValue()) label_->SetText(ValueToText(GetBoundData(), GetValueType()));
}

void CTreeNodeContainer::SetState(DisplayState state) {
  CContainer::SetState(state);
  SetShown(IsEnabled() && !ParentNode());
  SetExpanded(false);
}

void CTreeNodeContainer::SetShown(bool shown) {
  GetView()->SetHitTestable(shown);
  GetView()->SetNoParentRelayout(!shown);
  if (GetView()->GetVisible() != shown) GetView()->SetVisible(shown);
}

void CTreeNodeContainer::SetExpanded(bool expanded) {
  expanded_ = expanded;
  for (CView* child : children_->GetChildren()) {
    auto* node = AsContainer<CTreeNodeContainer>(child, ContainerClassTag::kTreeNode);
    if (node && node->IsEnabled()) node->SetShown(expanded);
  }
  GetView()->RequestRedraw();
}

void CTreeNodeContainer::Activate() {
  if (IsInteractive()) FireEvent(CTRL_EVENT_ACTIVATE, 0);
}

void CTreeNodeContainer::OnWidthChanged() {
  const CView* parent = GetView()->GetParent();
  if (!parent) return;
  GetInnerView()->SetWidth(parent->GetWidth() - kTreeIconWidth);
  children_->SetWidth(GetInnerView()->GetWidth());
}

void CTreeNodeContainer::OnHeightChanged() {
  const int height =
      followsContent_ ? layout_->GetContentHeight() : GetView()->GetHeight() - 2 * innerMarginY;
  kVerticalAxis.SetExtent(GetInnerView(), height);
  kVerticalAxis.SetExtent(children_, height);
}

void CTreeNodeContainer::Paint(SkCanvas& canvas) {
  CContainer::Paint(canvas);
  if (focused || hovered) {
    SkPaint paint;
    paint.setColor(focused ? kFocusedRowColor : kHoveredRowColor);
    canvas.drawRect(ToSkRect({0, 0, GetInnerView()->GetWidth(), RowHeight()}), paint);
  }
  if (hovered && marker_ != kNoImageId && hotMarker_ != kNoImageId) {
    DrawMark(canvas, overMarker_ ? hotMarker_ : marker_, Align::kEnd);
  }
  if (expandable_) DrawMark(canvas, expanded_ ? expandedIcon_ : collapsedIcon_, Align::kStart);
}

void CTreeNodeContainer::DrawMark(SkCanvas& canvas, ImageId id, Align side) const {
  if (id == kNoImageId) return;
  const SkBitmap* image = CImageCache::GetInstance().GetByImageId(style.image.normal.package, id);
  if (!image) return;
  const int x = side == Align::kStart ? 0 : GetInnerView()->GetWidth() - image->width() - kMarkerMargin;
  DrawImage(canvas, image,
            GuiRect::At(x, RowHeight() / 2 - image->height() / 2, image->width(), image->height()));
}

void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  if (event.x <= kTreeIconWidth) {
    if (expandable_) SetExpanded(!expanded_);
  } else if (IsInMarkerArea(kMarkerClickArea, event, GetInnerView()->GetWidth())) {
    Activate();
  }
}

void CTreeNodeContainer::OnPointerEnter(const PointerEvent& event) {
  if (!IsEnabled()) return;
  const bool overMarker = IsInMarkerArea(kMarkerHoverArea, event, GetInnerView()->GetWidth());
  if (hovered && overMarker == overMarker_) return;
  overMarker_ = overMarker;
  CContainer::OnPointerEnter(event);
  GetView()->RequestRedraw();
}

void CTreeNodeContainer::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  overMarker_ = false;
  CContainer::OnPointerLeave(event);
  GetView()->RequestRedraw();
}

void CTreeNodeContainer::OnFocusIn() {
  CContainer::OnFocusIn();
  if (CVerticalListContainer* list = EnclosingList()) list->RevealNow(GetView(), RowHeight());
  GetView()->RequestRedraw();
}

void CTreeNodeContainer::OnFocusOut() {
  CContainer::OnFocusOut();
  GetView()->RequestRedraw();
}

bool CTreeNodeContainer::OnKeyAction(KeyAction action) {
  switch (action) {
    case KEY_ACTION_LEFT:
    case KEY_ACTION_RIGHT:
      if (!expandable_) return CContainer::OnKeyAction(action);
      SetExpanded(action == KEY_ACTION_RIGHT);
      return true;
    case KEY_ACTION_UP:
    case KEY_ACTION_DOWN:
      if (const auto* node = action == KEY_ACTION_UP ? PreviousNode() : NextNode()) Focus(node->GetView());
      return true;
    case KEY_ACTION_PAGE_UP: Page(FocusDirection::kBackward); return true;
    case KEY_ACTION_PAGE_DOWN: Page(FocusDirection::kForward); return true;
    case KEY_ACTION_TAB: PassUp(NOTIFY_KEY_TAB); return true;
    case KEY_ACTION_ENTER: Activate(); return true;
    default: return false;
  }
}

// Walks the focus along until that has scrolled the list by a page, or as far as it goes.
void CTreeNodeContainer::Page(FocusDirection direction) {
  CVerticalListContainer* list = EnclosingList();
  if (!list) return;
  const bool forward = direction == FocusDirection::kForward;
  const auto hiddenAhead = [&] { return forward ? list->GetHiddenBelow() : list->GetHiddenAbove(); };
  const int goal = std::max(hiddenAhead() - list->GetInnerView()->GetHeight(), 0);

  const Ref<CView> keepList = list->GetView();
  for (Ref<CView> view = GetView(); hiddenAhead() > goal;) {
    const auto* node = AsContainer<CTreeNodeContainer>(view.get(), ContainerClassTag::kTreeNode);
    node = forward ? node->NextNode() : node->PreviousNode();
    if (!node) return;
    view = node->GetView();
    Focus(view.get());
    CAnimationNodeList::GetInstance().RunPending();
  }
}

void CTreeNodeContainer::OnNotify(Notification code) {
  switch (code) {
    case NOTIFY_RESTORE_ORDER:
      RestoreSiblingOrder();
      PassUp(code);
      break;
    case NOTIFY_KEY_UP:
    case NOTIFY_KEY_DOWN: OnKeyAction(KeyOfCommand(code)); break;
    case NOTIFY_SCROLL_TO_FOCUS:
    case NOTIFY_KEY_TAB: PassUp(code); break;
    case NOTIFY_COLLAPSE_ALL:
    case NOTIFY_EXPAND_ALL: OnExpandAll(code == NOTIFY_EXPAND_ALL); break;
    case NOTIFY_FOCUS_IN: RecordFocusPath(); break;
    default: break;
  }
}

// The first node takes the focus, which might otherwise be left on one that is no longer shown.
void CTreeNodeContainer::OnExpandAll(bool expand) {
  CVerticalListContainer* list = EnclosingList();
  if (list && FirstShownFrom(list->GetContentView()->GetFirstChild(), FocusDirection::kForward) == this) {
    Focus(GetView());
  }
  SetExpanded(expand);
}

CTreeNodeContainer* CTreeNodeContainer::ParentNode() const {
  return FindAncestor<CTreeNodeContainer>(GetView(), ContainerClassTag::kTreeNode);
}

CVerticalListContainer* CTreeNodeContainer::EnclosingList() const {
  return FindAncestor<CVerticalListContainer>(GetView(), ContainerClassTag::kVerticalList);
}

CTreeNodeContainer* CTreeNodeContainer::FirstShownFrom(CView* view, FocusDirection direction) {
  for (; view;
       view = direction == FocusDirection::kForward ? view->GetNextSibling() : view->GetPrevSibling()) {
    auto* node = AsContainer<CTreeNodeContainer>(view, ContainerClassTag::kTreeNode);
    if (node && node->IsEnabled() && view->GetHeight() > 0) return node;
  }
  return nullptr;
}

// The first or the last child node that is on show.
CTreeNodeContainer* CTreeNodeContainer::OpenChild(FocusDirection direction) const {
  if (!expandable_ || !expanded_) return nullptr;
  const bool first = direction == FocusDirection::kForward;
  return FirstShownFrom(first ? children_->GetFirstChild() : children_->GetLastChild(), direction);
}

CTreeNodeContainer* CTreeNodeContainer::NextNode() const {
  if (auto* child = OpenChild(FocusDirection::kForward)) return child;
  for (const CTreeNodeContainer* node = this; node; node = node->ParentNode()) {
    if (auto* sibling = FirstShownFrom(node->GetView()->GetNextSibling(), FocusDirection::kForward))
      return sibling;
  }
  return nullptr;
}

CTreeNodeContainer* CTreeNodeContainer::PreviousNode() const {
  CTreeNodeContainer* node = FirstShownFrom(GetView()->GetPrevSibling(), FocusDirection::kBackward);
  if (!node) return ParentNode();
  while (auto* child = node->OpenChild(FocusDirection::kBackward)) node = child;
  return node;
}

}  // namespace zentor
