#include "app/Backend.h"
#include "platform/backend/web/WebDevices.h"
#include "platform/backend/web/WebPage.h"

namespace pc {

Devices makeBackendDevices() { return makeWebDevices(); }
// Headless in a page is the headless mode's clock on the page's canvas.
std::unique_ptr<Host> makeBackendHost(bool headless) { return makeBrowserHost(headless); }
// scripts/build-web runs the desktop program's scene check on the content it packs and stops on a broken scene.
bool contentCheckedWhenPacked() { return true; }

int runFrames(std::function<bool()> step, std::function<int()> finish) {
    web::runMainLoop(std::move(step), std::move(finish));
    return 1;   // not reached: the page's main loop ends the program
}

} // namespace pc
