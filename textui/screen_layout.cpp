#include "textui/screen_layout.h"

#include "textui/screen_buffer.h"

namespace zentor {
namespace {

constexpr ScreenLayout kNarrowLayout = {
    .promptWidth = 24,
    .frames = {{
        {FrameType::kTitle, {.column = 0, .row = 0, .width = 80, .height = 1}, kWhiteText, kBlueBackground},
        {FrameType::kMenuBar, {0, 1, 80, 1}, kLightGreyText, kBlueBackground},
        {FrameType::kControls, {1, 3, 51, 20}, kBlueText, kLightGreyBackground},
        {FrameType::kHelp, {54, 3, 25, 9}, kBlueText, kLightGreyBackground},
        {FrameType::kKeyHelp, {54, 13, 25, 9}, kBlueText, kLightGreyBackground},
        {FrameType::kBottom, {0, 23, 80, 1}, kLightGreyText, kBlueBackground},
    }},
};

constexpr ScreenLayout kWideLayout = {
    .promptWidth = 37,
    .frames = {{
        {FrameType::kTitle, {.column = 0, .row = 0, .width = 100, .height = 1}, kWhiteText, kBlueBackground},
        {FrameType::kMenuBar, {0, 1, 100, 1}, kLightGreyText, kBlueBackground},
        {FrameType::kControls, {1, 3, 64, 26}, kBlueText, kLightGreyBackground},
        {FrameType::kHelp, {67, 3, 32, 11}, kBlueText, kLightGreyBackground},
        {FrameType::kKeyHelp, {67, 16, 32, 13}, kBlueText, kLightGreyBackground},
        {FrameType::kBottom, {0, 30, 100, 1}, kLightGreyText, kBlueBackground},
    }},
};

}  // namespace

ScreenLayout gScreenLayout = kNarrowLayout;

void InitScreenLayout() {
  SetTextModeForScreen();
  gScreenLayout = ScreenColumns() == kWideScreenColumns ? kWideLayout : kNarrowLayout;
}

}  // namespace zentor
