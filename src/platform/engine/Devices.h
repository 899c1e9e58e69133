#pragma once
// What only a backend can do, handed to the engine when it is made. The program (src/app/)
// builds the set from a backend: backend/desktop/DesktopDevices.h on Linux (SDL2_image,
// libcurl, xdg-open, the network interfaces), backend/web/ in a browser. A device left out is
// absent, never faked: pictures do not decode, web requests fail, pages do not open and the
// internet is unreachable, each with a clear log line.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/app/NetworkCheck.h"
#include "platform/app/PageOpener.h"
#include "platform/net/WebTransport.h"
#include "platform/render/ImageDecoder.h"

namespace pc {

struct Devices {
    std::shared_ptr<ImageDecoder> images;                 // render/ImageDecoder.h
    // Made at the first web request, so a run that fetches nothing never starts the network.
    std::function<std::unique_ptr<WebTransport>()> web;   // net/WebTransport.h
    std::unique_ptr<PageOpener> pages;                    // app/PageOpener.h
    std::shared_ptr<const NetworkCheck> network;          // app/NetworkCheck.h
    // Where only English is packed and each other language's voice lines are fetched when it is
    // first heard (the page): asks for that language's download. Absent: every language is packed.
    std::function<void(std::string_view code)> voicesLater;   // data/Assets.h
};

} // namespace pc
