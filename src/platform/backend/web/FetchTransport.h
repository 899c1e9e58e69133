#pragma once
// The browser's web transport: the browser's own requests (emscripten's Fetch API) in place of
// libcurl. One time-out for the whole request (the browser connects and follows redirects by
// itself, http and https only); a body past its cap is dropped as its bytes arrive. Answers
// come from the browser between frames and wait for the next poll; the main thread never waits.
#include <map>
#include <vector>

#include "platform/net/WebTransport.h"

struct emscripten_fetch_t;

namespace pc {

class FetchTransport : public WebTransport {
public:
    FetchTransport();
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    bool start(uint64_t id, const std::string& url, size_t cap, const HttpLimits& limits) override;
    void cancel(uint64_t id) override;
    void poll(int waitMs, std::vector<Finished>& finished) override;

    // The browser's callbacks (through the transport's serial number, never a pointer that could dangle).
    void answered(uint64_t id, emscripten_fetch_t* f);
    void progressed(uint64_t id, emscripten_fetch_t* f);

private:
    struct Transfer {
        emscripten_fetch_t* fetch = nullptr;
        size_t cap = 0;
    };
    uint64_t serial_ = 0;
    std::map<uint64_t, Transfer> running_;
    std::vector<Finished> done_;
};

} // namespace pc
