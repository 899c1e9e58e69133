#include "platform/backend/web/WebDevices.h"

#include <sys/stat.h>

#include "platform/backend/sdl/SdlImageDecoder.h"
#include "platform/backend/web/FetchTransport.h"
#include "platform/backend/web/WebPage.h"

namespace pc {
namespace {

class BrowserPageOpener : public PageOpener {
public:
    bool open(const std::string& url, std::string& error) override {
        if (web::openPage(url)) return true;
        error = "the page cannot open " + url;
        return false;
    }
};

// A browser cannot tell carrier data from a local network either.
class BrowserNetworkCheck : public NetworkCheck {
public:
    NetworkReach reach() const override { return web::browserOnline() ? NetworkReach::ViaLocalNetwork : NetworkReach::NotReachable; }
};

} // namespace

Devices makeWebDevices() {
    // emscripten's C library starts with a umask of 0777, so a file made with the usual 0666
    // (the report) could not be read back; the desktop's usual mask instead.
    ::umask(022);
    Devices d;
    d.images = std::make_shared<SdlImageDecoder>();
    d.web = [] { return std::make_unique<FetchTransport>(); };
    d.pages = std::make_unique<BrowserPageOpener>();
    d.network = std::make_shared<BrowserNetworkCheck>();
    // The page packs English; each other language's voices are a download of their own.
    d.voicesLater = [](std::string_view code) { web::fetchLanguage(std::string(code)); };
    return d;
}

} // namespace pc
