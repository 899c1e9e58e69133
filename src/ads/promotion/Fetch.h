#pragma once
// The promotion fetches: one GET whose completion runs inside the owner's callback boundary,
// and a chain that walks a list sending one request at a time, each after the previous one's
// completion. Destroying either (with its owner) drops what is in flight.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/net/HttpClient.h"

namespace pc {

class EngineScript;

enum class FetchKind { Text, Texture };

// Says why a fetch of `address` failed: at error level when the client refused it (an address
// that is not http or https, a body over its cap, not a picture or too large a one), at debug
// level when the network failed, which the game otherwise keeps silent. Each address's failure
// is told once a run, though the manager and a tile may both have asked for it.
void logFetchFailure(const std::string& address, const HttpResponse& response);
// A fetched text as a log line: at most 512 bytes (the log escapes its control characters).
std::string forLog(const std::string& text);

class Fetch {
public:
    using Receive = std::function<void(HttpResponse&&)>;
    // `receive` runs, as a callback of `owner`, when the response arrived; a failure is logged
    // instead. `after` runs when the request has completed either way.
    void start(EngineScript& owner, FetchKind kind, const std::string& address, Receive receive,
               std::function<void()> after = {});
    bool pending() const { return request_.pending(); }

private:
    HttpRequest request_;
};

class FetchChain {
public:
    using Address = std::function<std::string(size_t index)>;
    using Receive = std::function<void(size_t index, HttpResponse&&)>;
    // Fetches address(0) .. address(count - 1) in order; `receive` gets each that arrived.
    void start(EngineScript& owner, FetchKind kind, size_t count, Address address, Receive receive);
    bool running() const { return fetch_.pending(); }

private:
    void sendNext();

    EngineScript* owner_ = nullptr;
    FetchKind kind_ = FetchKind::Text;
    size_t count_ = 0, next_ = 0;
    Address address_;
    Receive receive_;
    Fetch fetch_;
};

} // namespace pc
