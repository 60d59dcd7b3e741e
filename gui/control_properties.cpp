// The layout properties that every control understands.
#include "gui/control.h"

namespace zentor {
namespace {

using StateIds = PerState<LayoutPropertyId>;

#define IDS_BY_STATE(name) \
  { name, name##_FOCUSED, name##_DISABLED, name##_HOVERED, name##_HOVERED_FOCUSED }
#define IDS_WITHOUT_DISABLED(name) \
  { name, name##_FOCUSED, {}, name##_HOVERED, name##_HOVERED_FOCUSED }
constexpr StateIds kTextColors = IDS_BY_STATE(GUI_PROP_TEXT_COLOR);
constexpr StateIds kBackgrounds = IDS_BY_STATE(GUI_PROP_BACKGROUND);
constexpr StateIds kBorders = IDS_BY_STATE(GUI_PROP_BORDER);
constexpr StateIds kFills = IDS_BY_STATE(GUI_PROP_FILL);
constexpr StateIds kIcons = IDS_BY_STATE(GUI_PROP_ICON);
constexpr StateIds kIconPackages = IDS_BY_STATE(GUI_PROP_ICON_PACKAGE);
constexpr StateIds kImages = IDS_WITHOUT_DISABLED(GUI_PROP_IMAGE);
constexpr StateIds kImagePackages = IDS_WITHOUT_DISABLED(GUI_PROP_IMAGE_PACKAGE);
constexpr StateIds kImageFiles = IDS_WITHOUT_DISABLED(GUI_PROP_IMAGE_FILE);
#undef IDS_BY_STATE
#undef IDS_WITHOUT_DISABLED

constexpr VisualState kStates[] = {VisualState::kNormal, VisualState::kFocused, VisualState::kDisabled,
                                   VisualState::kHovered, VisualState::kHoveredFocused};

void StoreStateProperty(ControlStyle& style, const LayoutProperty& property) {
  const auto& [id, value] = property;
  for (const VisualState state : kStates) {
    if (id == kTextColors[state]) style.textColor[state] = value.Color();
    if (id == kBackgrounds[state]) style.background[state] = value.Color();
    if (id == kBorders[state]) style.border[state] = value.Color();
    if (id == kFills[state]) style.fill[state] = value.Color();
    if (id == kIcons[state]) style.icon[state].id = value.Image();
    if (id == kIconPackages[state]) style.icon[state].package = value.Guid();
  }
}

void StorePlainProperty(ControlStyle& style, const LayoutProperty& property) {
  const LayoutValue& value = property.value;
  switch (property.id) {
    case GUI_PROP_TEXT: style.text = value.Text(); break;
    case GUI_PROP_FONT: style.font = value.Guid(); break;
    case GUI_PROP_TEXT_SIZE: style.textSize = value.Int(); break;
    case GUI_PROP_TEXT_ALIGN: style.textAlign = value.As<Align>(); break;
    case GUI_PROP_TEXT_COLOR_SELECTED: style.selectedTextColor = value.Color(); break;
    case GUI_PROP_ORIENTATION: style.orientation = value.Int(); break;
    case GUI_PROP_CROSS_EXTRA: style.crossExtra = value.Int(); break;
    case GUI_PROP_MARGIN_X: style.marginX = value.Int(); break;
    case GUI_PROP_MARGIN_Y: style.marginY = value.Int(); break;
    case GUI_PROP_SPACING_X: style.spacingX = value.Int(); break;
    case GUI_PROP_SPACING_Y: style.spacingY = value.Int(); break;
    case GUI_PROP_START_OFFSET: style.startOffset = value.Int(); break;
    case GUI_PROP_SPACING: style.spacing = value.Int(); break;
    default: break;
  }
}

// The view takes the picture of whichever state was given last.
void ApplyImageProperty(ControlStyle& style, CView* view, const LayoutProperty& property) {
  const auto& [id, value] = property;
  for (const VisualState state : kStates) {
    ImageRef& image = style.image[state];
    if (id == kImages[state]) {
      image.id = value.Image();
    } else if (id == kImagePackages[state]) {
      image.package = value.Guid();
    } else if (id == kImageFiles[state]) {
      image.file = value.Guid();
    } else {
      continue;
    }
    if (image.IsSet()) view->SetImage(image);
  }
}

void ApplyViewProperty(CView* view, CView* innerView, const LayoutProperty& property) {
  const LayoutValue& value = property.value;
  switch (property.id) {
    case GUI_PROP_X: return view->SetX(value.Int());
    case GUI_PROP_Y: return view->SetY(value.Int());
    case GUI_PROP_WIDTH: return view->SetWidth(value.Int());
    case GUI_PROP_HEIGHT: return view->SetHeight(value.Int());
    case GUI_PROP_TEXT_COLOR: return view->SetForegroundColor(value.Color());
    case GUI_PROP_BACKGROUND: return view->SetBackgroundColor(value.Color());
    case GUI_PROP_INNER_X:
      view->SetAlignOffsetX(value.Int());
      innerView->SetAlignOffsetX(value.Int());
      return innerView->SetX(value.Int());
    case GUI_PROP_INNER_Y:
      view->SetAlignOffsetY(value.Int());
      innerView->SetAlignOffsetY(value.Int());
      return innerView->SetY(value.Int());
    case GUI_PROP_ALPHA: return view->SetAlpha(value.As<uint8_t>());
    case GUI_PROP_AUTO_HEIGHT: return view->SetAutoHeight(value.Flag());
    case GUI_PROP_AUTO_WIDTH: return view->SetAutoWidth(value.Flag());
    case GUI_PROP_AUTO_SIZE: return view->SetAutoSize(value.Flag());
    case GUI_PROP_FOCUSABLE: return view->SetFocusable(value.Flag());
    case GUI_PROP_SELECTION_GROUP: return view->SetSelectionGroup(value.Flag());
    case GUI_PROP_DRAW_FILL: return view->SetDrawFrameFill(value.Flag());
    case GUI_PROP_DRAW_BORDER: return view->SetDrawBorder(value.Flag());
    case GUI_PROP_DRAW_SHADOW: return view->SetDrawShadow(value.Flag());
    case GUI_PROP_KEY_TO_NEIGHBOUR: return view->SetKeyToNeighbour(value.Flag());
    default: return;
  }
}

}  // namespace

void CControl::ApplyProperties(LayoutProperties properties) {
  style.text.clear();
  style.font.reset();
  for (const VisualState state : kStates) style.image[state].file.reset();
  for (const LayoutProperty& property : properties) {
    StoreStateProperty(style, property);
    StorePlainProperty(style, property);
    ApplyImageProperty(style, GetView(), property);
    ApplyViewProperty(GetView(), GetInnerView(), property);
  }
}

}  // namespace zentor
