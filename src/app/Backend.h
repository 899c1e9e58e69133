#pragma once
// The backend this program is built with: its devices and its hosts. DesktopBackend.cpp on
// Linux; WebBackend.cpp in the browser build (cmake/Web.cmake).
#include <memory>

#include "platform/engine/Devices.h"
#include "platform/engine/Host.h"

namespace pc {

Devices makeBackendDevices();
// Headless: no window and the fixed clock of 1/60 s a frame; else the game's window.
std::unique_ptr<Host> makeBackendHost(bool headless);
// True where the content cannot change under the program and its scenes were checked when it
// was packed (the page's content, checked by scripts/build-web): the start-up check is skipped.
bool contentCheckedWhenPacked();

} // namespace pc
