#include "efi/protocols/graphics_output.h"

#include "efi/pool.h"

namespace efi {

std::vector<ScreenResolution> ListResolutions(GraphicsOutput& output) {
  std::vector<ScreenResolution> resolutions;
  for (uint32_t mode = 0; mode < output.mode->maxMode; ++mode) {
    size_t size = 0;
    PoolPtr<GraphicsModeInfo> info;
    if (Failed(output.QueryMode(&output, mode, &size, Receive(info)))) continue;
    resolutions.push_back({mode, info->width, info->height});
  }
  return resolutions;
}

}  // namespace efi
