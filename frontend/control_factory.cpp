#include "frontend/control_factory.h"

#include "frontend/item_events.h"
#include "gui/containers/dialog_container.h"
#include "gui/containers/drag_list_container.h"
#include "gui/containers/fan_curve_container.h"
#include "gui/containers/flow_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/page_container.h"
#include "gui/containers/panel_container.h"
#include "gui/containers/setup_page_container.h"
#include "gui/containers/slide_out_container.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/controls/animated_image_button.h"
#include "gui/controls/busy_spinner.h"
#include "gui/controls/button.h"
#include "gui/controls/combo_box.h"
#include "gui/controls/date_time_picker.h"
#include "gui/controls/date_time_text.h"
#include "gui/controls/dial_gauge.h"
#include "gui/controls/edit_box.h"
#include "gui/controls/icon_button.h"
#include "gui/controls/image_item.h"
#include "gui/controls/image_toggle.h"
#include "gui/controls/labeled_image.h"
#include "gui/controls/level_bar.h"
#include "gui/controls/list_box.h"
#include "gui/controls/list_item.h"
#include "gui/controls/mini_chart.h"
#include "gui/controls/on_off_switch.h"
#include "gui/controls/separator.h"
#include "gui/controls/text_label.h"
#include "gui/main_window.h"

namespace zentor {
namespace {

template <typename Control>
CView* CreateControl(CView* parent) {
  return Create<Control>(parent)->GetView();
}

CView* CreatePlainView(CView* parent) {
  CView* view = parent->CreateChild();
  view->SetSize(CMainWindow::GetInstance().GetWidth(), CMainWindow::GetInstance().GetHeight());
  return view;
}

struct WidgetClass {
  GuiTypeId type;
  CView* (*create)(CView* parent);
};

constexpr WidgetClass kWidgetClasses[] = {
    {GUI_TYPE_VIEW, CreatePlainView},
    {GUI_TYPE_TEXT_LABEL, CreateControl<CTextLabel>},
    {GUI_TYPE_BUTTON, CreateControl<CButton>},
    {GUI_TYPE_ON_OFF_SWITCH, CreateControl<COnOffSwitch>},
    {GUI_TYPE_LIST_BOX, CreateControl<CListBox>},
    {GUI_TYPE_IMAGE, CreateControl<CImageItem>},
    {GUI_TYPE_EDIT_BOX, CreateControl<CEditBox>},
    {GUI_TYPE_COMBO_BOX, CreateControl<CComboBox>},
    {GUI_TYPE_DIAL_GAUGE, CreateControl<CDialGauge>},
    {GUI_TYPE_DATE_PICKER, CreateControl<CDatePicker>},
    {GUI_TYPE_TIME_PICKER, CreateControl<CTimePicker>},
    {GUI_TYPE_LEVEL_BAR, CreateControl<CLevelBar>},
    {GUI_TYPE_LIST_ITEM, CreateControl<CActionListItem>},
    {GUI_TYPE_DATE_TIME_TEXT, CreateControl<CDateTimeText>},
    {GUI_TYPE_MINI_CHART, CreateControl<CMiniChart>},
    {GUI_TYPE_LABELED_IMAGE, CreateControl<CLabeledImage>},
    {GUI_TYPE_SEPARATOR, CreateControl<CSeparator>},
    {GUI_TYPE_BUSY_SPINNER, CreateControl<CBusySpinner>},
    {GUI_TYPE_ANIMATED_IMAGE_BUTTON, CreateControl<CAnimatedImageButton>},
    {GUI_TYPE_IMAGE_TOGGLE, CreateControl<CImageToggle>},
    {GUI_TYPE_ICON_BUTTON, CreateControl<CIconButton>},
    {GUI_TYPE_PAGE_CONTAINER, CreateControl<CPageContainer>},
    {GUI_TYPE_VERTICAL_LIST_CONTAINER, CreateControl<CVerticalListContainer>},
    {GUI_TYPE_HORIZONTAL_LIST_CONTAINER, CreateControl<CHorizontalListContainer>},
    {GUI_TYPE_PANEL_CONTAINER, CreateControl<CPanelContainer>},
    {GUI_TYPE_SLIDE_OUT_CONTAINER, CreateControl<CSlideOutContainer>},
    {GUI_TYPE_FLOW_CONTAINER, CreateControl<CFlowContainer>},
    {GUI_TYPE_DRAG_LIST_CONTAINER, CreateControl<CDragListContainer>},
    {GUI_TYPE_TREE_NODE_CONTAINER, CreateControl<CTreeNodeContainer>},
    {GUI_TYPE_FAN_CURVE_CONTAINER, CreateControl<CFanCurveContainer>},
    {GUI_TYPE_DIALOG_CONTAINER, CreateControl<CDialogContainer>},
    {GUI_TYPE_SETUP_PAGE_CONTAINER, CreateControl<CZentorSetupPageContainer>},
};

CView* ParentViewOf(const SetupItemNode& node) {
  if (!node.parent) return CMainWindow::GetInstance().GetView();
  CControl* container = node.parent->Widget();
  return container ? container->GetContentView() : node.parent->view.get();
}

void BindItemWidget(SetupItemNode& node) {
  CControl* control = node.Widget();
  if (!control) return;
  node.view->SetId(static_cast<int>(node.item.argument));  // what a drag list reports its order in
  control->SetCallbackContext(&node.item);
  control->ApplyProperties(node.properties);
  control->SetEventCallback(DispatchItemEvent);
}

}  // namespace

CView* CreateWidgetForNode(const SetupItemNode& node, CView* parent) {
  for (const WidgetClass& widgetClass : kWidgetClasses) {
    if (widgetClass.type == node.widgetType) return widgetClass.create(parent);
  }
  return nullptr;
}

void CreateNodeWidgets(SetupItemNode& node) {
  if (node.dormant) return;
  if (!node.view) {
    CView* parent = ParentViewOf(node);
    if (!parent) return;
    node.view = CreateWidgetForNode(node, parent);
    node.updateLevel = UpdateLevel::kRebuild;
    BindItemWidget(node);
  }
  for (const auto& child : node.children) CreateNodeWidgets(*child);
}

void ReleaseNodeWidgets(SetupItemNode& node) {
  const Ref<CView> top(node.view.get());
  if (!top) return;
  ForEachNode(node, [](SetupItemNode& released) {
    // A control that is in the middle of an event outlives this, and must report nothing more.
    if (CControl* control = released.Widget()) control->SetCallbackContext(nullptr);
    released.view = nullptr;
  });
  top->RemoveFromParent();
}

}  // namespace zentor
