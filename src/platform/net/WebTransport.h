#pragma once
// How one device makes HTTP GET requests: libcurl's multi interface on the desktop
// (backend/curl/CurlTransport.h), fetch in a browser. A transport only moves bytes; the web
// client (HttpClient.h) keeps the rules: web addresses only, body caps, pictures checked and
// decoded, each request delivered exactly once. A transport never calls back on its own: the
// client polls it once a frame, on the main thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct HttpLimits;

class WebTransport {
public:
    struct Finished {
        uint64_t id = 0;
        long status = 0;        // the HTTP status, when a response arrived
        std::string body;
        bool overCap = false;   // the body grew past its cap and the transfer was dropped
        std::string error;      // a network-level failure; empty when the transfer completed
    };

    virtual ~WebTransport() = default;
    // Starts a GET of `url` (already checked to be http or https) whose body may not pass `cap`
    // bytes, under the limits' time-outs and redirect rules. False when it cannot start.
    virtual bool start(uint64_t id, const std::string& url, size_t cap, const HttpLimits& limits) = 0;
    // Drops a transfer that has not finished; it is never reported.
    virtual void cancel(uint64_t id) = 0;
    // Moves the transfers on and appends those that finished. With `waitMs` > 0 and transfers in
    // flight it may first wait up to that long for network activity (headless game time runs
    // faster than the clock); a browser, whose main thread must never block, returns at once.
    virtual void poll(int waitMs, std::vector<Finished>& finished) = 0;
};

} // namespace pc
