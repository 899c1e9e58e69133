#include "app/Backend.h"
#include "platform/backend/web/WebDevices.h"

namespace pc {

Devices makeBackendDevices() { return makeWebDevices(); }
// Headless in a page is the headless mode's clock on the page's canvas.
std::unique_ptr<Host> makeBackendHost(bool headless) { return makeBrowserHost(headless); }
// scripts/build-web runs the desktop program's scene check on the content it packs and stops on a broken scene.
bool contentCheckedWhenPacked() { return true; }

} // namespace pc
