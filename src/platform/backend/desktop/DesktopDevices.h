#pragma once
// The devices of a Linux desktop, headless or windowed: SDL2_image and the art pipeline for
// pictures, libcurl for the web, xdg-open for pages, getifaddrs for the network check.
#include "platform/engine/Devices.h"

namespace pc {

Devices makeDesktopDevices();

} // namespace pc
