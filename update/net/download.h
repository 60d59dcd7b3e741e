// Downloads a ROM archive, unpacks it, and leaves a copy on the USB drives.
#pragma once

#include "include/protocols/network_client.h"

namespace zentor {

extern ZentorDownloadProtocol gDownloadProtocol;

}  // namespace zentor
