#include "platform/backend/web/FetchTransport.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/backend/web/WebPage.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

namespace pc {
namespace {

// The fetch's userData: which transport and request it belongs to.
struct Owner {
    uint64_t transport, request;
};

std::map<uint64_t, FetchTransport*>& liveTransports() {
    static std::map<uint64_t, FetchTransport*> all;
    return all;
}

// Stops the browser's request if it still runs, then frees it: emscripten_fetch_close alone
// leaves the request running, and its late answer would reach freed memory. Closing a running
// request calls onerror at once; userData is cleared first, so that call finds nothing.
void endFetch(emscripten_fetch_t* f) {
    delete static_cast<Owner*>(std::exchange(f->userData, nullptr));
    web::abortFetch(f->id);
    emscripten_fetch_close(f);
}

FetchTransport* transportOf(emscripten_fetch_t* f, uint64_t& request) {
    auto* owner = static_cast<Owner*>(f->userData);
    if (!owner) return nullptr;
    request = owner->request;
    auto it = liveTransports().find(owner->transport);
    return it == liveTransports().end() ? nullptr : it->second;
}

void onAnswer(emscripten_fetch_t* f) {
    uint64_t request = 0;
    if (FetchTransport* t = transportOf(f, request)) t->answered(request, f);
    else if (f->userData) endFetch(f);
}

void onProgress(emscripten_fetch_t* f) {
    uint64_t request = 0;
    if (FetchTransport* t = transportOf(f, request)) t->progressed(request, f);
}

} // namespace

FetchTransport::FetchTransport() {
    static uint64_t next = 1;
    serial_ = next++;
    liveTransports()[serial_] = this;
}

FetchTransport::~FetchTransport() {
    liveTransports().erase(serial_);
    for (auto& [id, t] : running_) endFetch(t.fetch);
}

bool FetchTransport::start(uint64_t id, const std::string& url, size_t cap, const HttpLimits& limits) {
    // A page whose host set up no promotion asks nobody (the program's own default address is
    // the player's device); browsers block plain http from an https page (mixed content): say
    // so instead of a failure nobody can explain. What asked for it (a promotion) is left out
    // as for any failed request.
    const bool unasked = !web::promotionConfigured();
    if (unasked || (web::pageIsSecure() && url.rfind("http:", 0) == 0)) {
        Finished r;
        r.id = id;
        r.error = unasked ? "this page has no promotion, left out" : "plain http is blocked on an https page, left out";
        if (unasked) Log::debug("web: " + url + ": " + r.error);
        else Log::info("web: " + url + ": " + r.error);
        done_.push_back(std::move(r));
        return true;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // REPLACE: straight to the network. Without it the request first looks in emscripten's
    // IndexedDB cache, and one cancelled during that look (at the end of the run, say) cannot be
    // stopped: its answer came after the program had ended, into freed memory.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = unsigned(std::max(0L, limits.totalTimeoutMs));
    attr.onsuccess = onAnswer;
    attr.onerror = onAnswer;
    attr.onprogress = onProgress;
    attr.userData = new Owner{serial_, id};
    running_[id].cap = cap;
    // The browser may answer at once (a refused address): the entry exists before it does.
    emscripten_fetch_t* f = emscripten_fetch(&attr, url.c_str());
    if (auto it = running_.find(id); it != running_.end()) it->second.fetch = f;
    return f != nullptr;
}

void FetchTransport::cancel(uint64_t id) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    emscripten_fetch_t* f = it->second.fetch;
    running_.erase(it);
    if (f) endFetch(f);
}

void FetchTransport::answered(uint64_t id, emscripten_fetch_t* f) {
    auto it = running_.find(id);
    if (it == running_.end()) return endFetch(f);
    const size_t cap = it->second.cap;
    running_.erase(it);
    Finished r;
    r.id = id;
    // A status below 100 is no HTTP answer: no connection, refused by the browser's CORS rules, or no answer in time.
    if (f->readyState == 4 && f->status >= 100 && f->status < 1000) {
        r.status = f->status;
        if (size_t(f->numBytes) > cap) r.overCap = true;
        else if (f->data) r.body.assign(f->data, size_t(f->numBytes));
    } else {
        r.error = "no connection, no answer in time, or the server does not allow this page (CORS)";
    }
    done_.push_back(std::move(r));
    endFetch(f);
}

void FetchTransport::progressed(uint64_t id, emscripten_fetch_t* f) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    const uint64_t arrived = std::max<uint64_t>(f->totalBytes, f->dataOffset + f->numBytes);
    if (arrived <= it->second.cap) return;
    running_.erase(it);
    Finished r;
    r.id = id;
    r.status = f->status;
    r.overCap = true;
    done_.push_back(std::move(r));
    endFetch(f);
}

void FetchTransport::poll(int, std::vector<Finished>& finished) {
    for (auto& r : done_) finished.push_back(std::move(r));
    done_.clear();
}

} // namespace pc
