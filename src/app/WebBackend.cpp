#include "app/Backend.h"
#include "platform/backend/web/WebDevices.h"

namespace pc {

Devices makeBackendDevices() { return makeWebDevices(); }
// Headless in a page is the headless mode's clock on the page's canvas.
std::unique_ptr<Host> makeBackendHost(bool headless) { return makeBrowserHost(headless); }

} // namespace pc
