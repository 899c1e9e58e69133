#pragma once
// Opens a web page in the user's browser: a device. xdg-open on the desktop
// (backend/desktop/XdgPageOpener.h), a new tab in a browser. The application has checked the
// address (http or https only) and logs the outcome; headless it never asks the device.
#include <string>

namespace pc {

class PageOpener {
public:
    virtual ~PageOpener() = default;
    // Starts opening `url` without waiting for the browser; false with `error` when it cannot.
    virtual bool open(const std::string& url, std::string& error) = 0;
};

} // namespace pc
