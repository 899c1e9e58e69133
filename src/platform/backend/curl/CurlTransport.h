#pragma once
// The desktop's web transport: libcurl's multi interface, polled by the web client, with no
// threads of its own. http and https only, redirects included; the machine itself is never
// reached through a proxy. libcurl starts with the first request.
#include <map>
#include <memory>

#include "platform/net/WebTransport.h"

namespace pc {

class CurlTransport : public WebTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    bool start(uint64_t id, const std::string& url, size_t cap, const HttpLimits& limits) override;
    void cancel(uint64_t id) override;
    void poll(int waitMs, std::vector<Finished>& finished) override;

    struct Transfer;

private:
    bool started();

    void* multi_ = nullptr;   // CURLM*
    std::map<uint64_t, std::unique_ptr<Transfer>> running_;
};

} // namespace pc
