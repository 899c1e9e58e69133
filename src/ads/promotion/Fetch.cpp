/*
 * Fetch wraps one HTTP GET: a received response goes to the caller's receive through the engine's
 * invoke, and a failure goes to logFetchFailure. FetchChain reuses a single Fetch for a whole
 * list, passing sendNext as the step that runs after each completion.
 */
#include "ads/promotion/Fetch.h"

#include "ads/promotion/cpManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineScript.h"

namespace pc {

void logFetchFailure(const std::string& address, const HttpResponse& r) {
    // With a manager alive, only the first failure of an address gets past this line; with none,
    // each failure is logged.
    if (cpManager::instance && !cpManager::instance->firstFailureOf(address)) return;
    if (r.refused) Log::error("promotion: " + r.error);
    else Log::debug("promotion: " + r.error);
}

std::string forLog(const std::string& text) {
    // The log itself escapes control characters; this only keeps a long body to one short line.
    return text.size() > 512 ? text.substr(0, 512) + "..." : text;
}

void Fetch::start(EngineScript& owner, FetchKind kind, const std::string& address, Receive receive, std::function<void()> after) {
    EngineScript* who = &owner;
    auto done = [who, address, receive = std::move(receive), after = std::move(after)](HttpResponse&& r) {
        if (r.received()) who->engine().invoke(*who, "fetch", [&] { receive(std::move(r)); });
        else logFetchFailure(address, r);
        // Runs after a failure too, which lets a chain move past an entry that did not arrive.
        if (after) after();
    };
    HttpClient& http = owner.engine().http();
    request_ = kind == FetchKind::Text ? http.getText(address, std::move(done)) : http.getTexture(address, std::move(done));
}

void FetchChain::start(EngineScript& owner, FetchKind kind, size_t count, Address address, Receive receive) {
    owner_ = &owner;
    kind_ = kind;
    count_ = count;
    next_ = 0;
    address_ = std::move(address);
    receive_ = std::move(receive);
    sendNext();
}

void FetchChain::sendNext() {
    if (next_ >= count_) return;
    // Advanced before the request starts, so the completion finds the next entry. With a count of
    // 3, indexes 0, 1 and 2 are sent and the fourth call returns above.
    const size_t index = next_++;
    fetch_.start(
        *owner_, kind_, address_(index), [this, index](HttpResponse&& r) { receive_(index, std::move(r)); },
        [this] { sendNext(); });
}

} // namespace pc
