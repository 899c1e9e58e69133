#pragma once
// The devices of a browser's page: SDL2_image and the art pipeline for pictures (as on the
// desktop), the browser's fetch for the web, a new tab for pages, navigator.onLine for the
// network check.
#include <memory>

#include "platform/engine/Devices.h"
#include "platform/engine/Host.h"

namespace pc {

Devices makeWebDevices();

// The page's canvas as the SDL window. With `fixedClock` the desktop's headless mode in a page
// (1/60 s a frame, as fast as the browser runs, the screen size as given, no sound); else the
// game on the real clock, one frame for each of the browser's.
std::unique_ptr<Host> makeBrowserHost(bool fixedClock);

} // namespace pc
