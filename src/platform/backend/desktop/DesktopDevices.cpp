/*
 * Builds the desktop's set of devices; web is a factory that makes a new CurlTransport at each
 * call, while the other three are created right here.
 */
#include "platform/backend/desktop/DesktopDevices.h"

#include "platform/backend/curl/CurlTransport.h"
#include "platform/backend/desktop/InterfaceNetworkCheck.h"
#include "platform/backend/desktop/XdgPageOpener.h"
#include "platform/backend/sdl/SdlImageDecoder.h"

namespace pc {

Devices makeDesktopDevices() {
    Devices d;
    d.images = std::make_shared<SdlImageDecoder>();
    d.web = [] { return std::make_unique<CurlTransport>(); };
    d.pages = std::make_unique<XdgPageOpener>();
    d.network = std::make_shared<InterfaceNetworkCheck>();
    return d;
}

} // namespace pc
