#include "app/Backend.h"
#include "platform/backend/Host.h"
#include "platform/backend/desktop/DesktopDevices.h"

namespace pc {

Devices makeBackendDevices() { return makeDesktopDevices(); }
std::unique_ptr<Host> makeBackendHost(bool headless) { return headless ? makeHeadlessHost() : makeWindowHost(); }
// --content may name any folder, changed at any time.
bool contentCheckedWhenPacked() { return false; }

int runFrames(std::function<bool()> step, std::function<int()> finish) {
    while (step()) {}
    return finish();
}

} // namespace pc
