#pragma once
// The backend this program is built with: its devices and its hosts. DesktopBackend.cpp on
// Linux; WebBackend.cpp in the browser build (cmake/Web.cmake).
#include <functional>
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
// Runs the program's frames: `step` until it answers false, then `finish`, whose answer is the
// exit code. The desktop loops here and returns it; the browser calls `step` from its animation
// frames and exits with the code from there (this call does not return).
int runFrames(std::function<bool()> step, std::function<int()> finish);

} // namespace pc
