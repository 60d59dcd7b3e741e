/*
 * Holds the tuning profile chosen on the easy page in one variable and shows it as a coloured name
 * with two pictures. ReadTuningProfile replaces the choice with the board's profile, the arrow
 * handlers step it through Pick, and ApplyTuningProfile hands it back. Between those two calls
 * only the variable and the display change.
 */
#include "frontend/pages/easy/system_tuning.h"

#include <algorithm>

#include "data/layouts/easy_page.h"
#include "data/string_ids.h"
#include "engine/value_cache.h"
#include "frontend/item_update.h"
#include "frontend/pages/easy_page.h"
#include "gui/application.h"
#include "gui/controls/animated_image_button.h"
#include "include/setup_variables.h"
#include "platform/board/board_registers.h"
#include "platform/board/board_services.h"

namespace zentor {
namespace {

using namespace layouts::easy_page;

struct TuningLook {
  StringId name;
  ImageId shape;
  ImageId badge;
  Argb color;
};
// Indexed by the profile number, so the rows must stay in that order.
constexpr TuningLook kLooks[kTuningProfileCount] = {
    {StringId::kTuningPowerSaving, ImageId::kTuningPowerSaving, ImageId::kTuningPowerSavingSmall, 0xFF6CE55A},
    {StringId::kTuningNormal, ImageId::kTuningNormal, ImageId::kTuningNormalSmall, 0xFFFFFFFF},
    {StringId::kTuningOptimal, ImageId::kTuningOptimal, ImageId::kTuningOptimalSmall, 0xFFFF0037},
    {StringId::kTuningCustomized, ImageId::kTuningCustomized, ImageId::kTuningCustomizedSmall, 0xFF1CECFE},
};

constexpr Argb kNoProfileColor = 0xFFFFFFFF;
constexpr uint8_t kLastPreset = kCustomTuningProfile - 1;
constexpr uint8_t kPlatformsWithoutPowerSaving[] = {3, 4};

uint8_t gTuningProfile = 0;

uint8_t FirstPreset() {
  const bool listed = std::count(std::begin(kPlatformsWithoutPowerSaving),
                                 std::end(kPlatformsWithoutPowerSaving), ReadPlatformTypeByte()) != 0;
  // Profile 0 is power saving. Where it is left out, stepping starts at 1, and both wrap-arounds
  // follow because they ask this function.
  return listed || IsCpuFamily17Model08() ? 1 : 0;
}

CAnimatedImageButton* Picture(NodeId id) { return gEasyPageTree[id].Widget<CAnimatedImageButton>(); }

// There is no profile to show, nor one to step from.
bool IsProfileUnreadable() { return IsSystemTuningUnreadable(); }

void UpdateTuningDisplay() {
  const TuningLook& look = kLooks[gTuningProfile];
  CControl* name = gEasyPageTree[kTuningName].Widget();
  // The name's widget is tested for the whole group; the pictures below are used without a test of
  // their own.
  if (!name) return;
  const bool unreadable = IsProfileUnreadable();
  const Argb color = unreadable ? kNoProfileColor : look.color;
  name->style.textColor = {color, color, color, color, color};
  SetItemText(gEasyPageTree[kTuningName], unreadable ? StringId::kValueUnreadable : look.name);
  Picture(kTuningShape)->SetImageId(look.shape);
  Picture(kTuningBadge)->SetImageId(look.badge);
  for (const NodeId picture : {kTuningShape, kTuningBadge})
    Picture(picture)->GetView()->SetVisible(!unreadable);
  // Nothing to step from: the name and the arrows are grey, and take no key.
  for (const NodeId control : {kTuningName, kTuningPrevious, kTuningNext})
    SetItemState(gEasyPageTree[control], unreadable ? DisplayState::kDisabled : DisplayState::kNormal);
}

void Pick(uint8_t profile) {
  if (IsProfileUnreadable()) return;
  // This refers to a row of the constant table, so it still gives the old look after
  // gTuningProfile changes. The old pictures must be handed over before UpdateTuningDisplay sets
  // the new ones.
  const TuningLook& before = kLooks[gTuningProfile];
  Picture(kTuningShape)->SetPreviousImageId(before.shape);
  Picture(kTuningBadge)->SetPreviousImageId(before.badge);
  gTuningProfile = profile;
  UpdateTuningDisplay();
  Picture(kTuningShape)->StartAnimation();
  Picture(kTuningBadge)->StartAnimation();
  // Or the new pictures would be painted once in their places before they slide in.
  CGuiApplication::GetInstance().FireIfRequested(GUI_EVENT_ANIMATE);
}

}  // namespace

void ReadTuningProfile() {
  SyncSystemTuningProfile();
  // Any number above the customized profile is shown as customized, which keeps the index into
  // kLooks in range.
  gTuningProfile = std::min(GetSystemTuningProfile(), kCustomTuningProfile);
  UpdateTuningDisplay();
}

void ApplyTuningProfile() { IgnoreError(SetSystemTuningProfile(gTuningProfile)); }

// From the customized profile this goes to the first preset, as it does from the last one.
void OnTuningNext() { Pick(gTuningProfile < kLastPreset ? gTuningProfile + 1 : FirstPreset()); }

// With FirstPreset() at 1, profile 2 steps to 1, and both 1 and 0 wrap to the last preset. The
// customized profile steps down to the last preset.
void OnTuningPrevious() { Pick(gTuningProfile > FirstPreset() ? gTuningProfile - 1 : kLastPreset); }

}  // namespace zentor
