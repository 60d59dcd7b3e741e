#include "include/text_setup.h"

namespace zentor {

TextSetup* gSetupApp = nullptr;

}  // namespace zentor
