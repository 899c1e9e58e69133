// The web client of the browser build, on the browser's own requests (emscripten's Fetch API)
// in place of libcurl, with the same rules: http and https only, one time-out for the whole
// request, body caps checked as the bytes arrive, pictures decoded and checked as on the
// desktop. Completions come from the browser between frames and are delivered by poll().
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <utility>

#include "platform/net/HttpClient.h"
#include "platform/net/WebAddress.h"
#include "platform/render/DrawList.h"
#include "platform/render/ImageDecoder.h"

extern "C" void pcWebAbortFetch(unsigned id);

namespace pc {
namespace {

enum class Kind { Text, Texture };

// Stops the browser's request if it still runs, then frees it. (emscripten_fetch_close alone
// leaves the request running, and its late answer would reach freed memory.)
void endFetch(emscripten_fetch_t* f) {
    pcWebAbortFetch(f->id);
    emscripten_fetch_close(f);
}

uint64_t nextPictureVersion() {
    static uint64_t next = 1;
    return next++;
}

struct Transfer {
    uint64_t id = 0;
    Kind kind = Kind::Text;
    std::string url;
    size_t cap = 0;
    emscripten_fetch_t* fetch = nullptr;
    HttpCompletion done;
};

std::string capText(size_t bytes) {
    return bytes % 1024 == 0 ? std::to_string(bytes / 1024) + " KiB" : std::to_string(bytes) + " bytes";
}

// The live clients, so that a completion arriving after its client is gone is dropped.
std::map<uint64_t, std::weak_ptr<HttpClientState>>& clients() {
    static std::map<uint64_t, std::weak_ptr<HttpClientState>> all;
    return all;
}

} // namespace

struct HttpClientState {
    uint64_t clientId = 0;
    HttpLimits limits;
    std::string base;
    uint64_t lastId = 0;
    std::map<uint64_t, std::unique_ptr<Transfer>> running;
    using Finished = std::deque<std::pair<std::unique_ptr<Transfer>, HttpResponse>>;
    Finished ready, delivering;

    ~HttpClientState() {
        clients().erase(clientId);
        for (auto& [id, t] : running) close(*t);
    }

    // Ends a request that is still running, without its completion.
    void close(Transfer& t);

    bool pending(uint64_t id) const {
        if (running.count(id)) return true;
        auto has = [id](const Finished& f) { return std::any_of(f.begin(), f.end(), [id](auto& r) { return r.first->id == id; }); };
        return has(ready) || has(delivering);
    }

    void cancel(uint64_t id) {
        if (auto it = running.find(id); it != running.end()) {
            auto t = std::move(it->second);
            running.erase(it);
            close(*t);
            return;
        }
        for (Finished* f : {&ready, &delivering})
            for (auto it = f->begin(); it != f->end(); ++it)
                if (it->first->id == id) {
                    f->erase(it);
                    return;
                }
    }

    void failAtOnce(std::unique_ptr<Transfer> t, std::string why, bool refused = true) {
        HttpResponse r;
        r.error = std::move(why);
        r.refused = refused;
        ready.emplace_back(std::move(t), std::move(r));
    }

    // The request `id` ended in the browser (or went over its cap): its response or failure
    // waits for the next poll.
    void finished(uint64_t id, emscripten_fetch_t* f, bool overCap) {
        auto it = running.find(id);
        if (it == running.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        running.erase(it);
        t->fetch = nullptr;
        HttpResponse r = response(*t, f, overCap);
        ready.emplace_back(std::move(t), std::move(r));
    }

    HttpResponse response(Transfer& t, emscripten_fetch_t* f, bool overCap) {
        HttpResponse r;
        // A status below 100 is no HTTP answer: no connection, refused by CORS, or timed out.
        const bool answered = f->readyState == 4 && f->status >= 100 && f->status < 1000;
        if (answered) r.status = f->status;
        if (overCap || (answered && size_t(f->numBytes) > t.cap)) {
            r.error = "the body of " + t.url + " is larger than " + capText(t.cap) + "; refused";
            r.refused = true;
            return r;
        }
        if (!answered) {
            r.error = t.url + ": " + (f->readyState < 4 && f->status == 0 ? "no answer in time or no connection"
                                                                           : "no connection or the server refused the page");
            return r;
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(f->data);
        if (t.kind == Kind::Text) {
            r.text.assign(f->data ? f->data : "", size_t(f->numBytes));
            return r;
        }
        auto picture = std::make_shared<PixelImage>();
        std::string why;
        if (!decodeImageBytes(bytes, size_t(f->numBytes), limits.maxImageSide, *picture, why)) {
            r.error = t.url + " (status " + std::to_string(r.status) + "): " + why;
            r.refused = true;
            return r;
        }
        picture->version = nextPictureVersion();
        r.texture = std::move(picture);
        return r;
    }
};

namespace {

// userData packs the client's and the request's ids, never a pointer that could dangle.
struct Ids {
    uint64_t client, request;
};

// The browser's answer (onsuccess and onerror alike). Closing may call onerror again at once:
// userData is cleared first so that call finds nothing.
void onDone(emscripten_fetch_t* f) {
    std::unique_ptr<Ids> ids(static_cast<Ids*>(std::exchange(f->userData, nullptr)));
    if (!ids) return;
    auto it = clients().find(ids->client);
    if (auto s = it == clients().end() ? nullptr : it->second.lock()) s->finished(ids->request, f, false);
    endFetch(f);
}

void onProgress(emscripten_fetch_t* f) {
    auto* ids = static_cast<Ids*>(f->userData);
    if (!ids) return;
    auto it = clients().find(ids->client);
    auto s = it == clients().end() ? nullptr : it->second.lock();
    if (!s) return;
    auto t = s->running.find(ids->request);
    if (t == s->running.end()) return;
    const uint64_t arrived = std::max<uint64_t>(f->totalBytes, f->dataOffset + f->numBytes);
    if (arrived <= t->second->cap) return;
    s->finished(ids->request, f, true);
    std::unique_ptr<Ids> own(static_cast<Ids*>(std::exchange(f->userData, nullptr)));
    endFetch(f);
}

} // namespace

void HttpClientState::close(Transfer& t) {
    if (emscripten_fetch_t* f = std::exchange(t.fetch, nullptr)) {
        delete static_cast<Ids*>(std::exchange(f->userData, nullptr));
        endFetch(f);
    }
}

HttpRequest::HttpRequest(HttpRequest&& o) noexcept : client_(std::move(o.client_)), id_(std::exchange(o.id_, 0)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& o) noexcept {
    if (this != &o) {
        cancel();
        client_ = std::move(o.client_);
        id_ = std::exchange(o.id_, 0);
    }
    return *this;
}

bool HttpRequest::pending() const {
    auto s = client_.lock();
    return s && id_ && s->pending(id_);
}

void HttpRequest::cancel() {
    if (auto s = client_.lock(); s && id_) s->cancel(id_);
    id_ = 0;
    client_.reset();
}

HttpClient::HttpClient(HttpLimits limits) : shared_(std::make_shared<HttpClientState>()) {
    static uint64_t nextClient = 1;
    shared_->clientId = nextClient++;
    shared_->limits = limits;
    clients()[shared_->clientId] = shared_;
}

HttpClient::~HttpClient() = default;

const HttpLimits& HttpClient::limits() const { return shared_->limits; }
void HttpClient::setLimits(const HttpLimits& limits) { shared_->limits = limits; }
void HttpClient::setBaseAddress(std::string base) { shared_->base = std::move(base); }
std::string HttpClient::resolve(const std::string& address) const { return resolveAddress(shared_->base, address); }

HttpRequest HttpClient::getText(const std::string& address, HttpCompletion done) {
    return start(int(Kind::Text), address, std::move(done));
}

HttpRequest HttpClient::getTexture(const std::string& address, HttpCompletion done) {
    return start(int(Kind::Texture), address, std::move(done));
}

HttpRequest HttpClient::start(int kindNumber, const std::string& address, HttpCompletion done) {
    HttpClientState& s = *shared_;
    const auto kind = Kind(kindNumber);
    auto t = std::make_unique<Transfer>();
    t->id = ++s.lastId;
    t->kind = kind;
    t->url = resolveAddress(s.base, address);
    t->cap = kind == Kind::Text ? s.limits.maxTextBytes : s.limits.maxImageBytes;
    t->done = std::move(done);
    const uint64_t id = t->id;
    HttpRequest handle(shared_, id);
    if (t->url.empty()) {
        s.failAtOnce(std::move(t), "'" + address + "' is a relative address and no base address is set", false);
        return handle;
    }
    if (!isWebAddress(t->url)) {
        s.failAtOnce(std::move(t), "'" + t->url + "' is not an http or https address; not fetched");
        return handle;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(std::max(0L, s.limits.totalTimeoutMs));
    attr.onsuccess = onDone;
    attr.onerror = onDone;
    attr.onprogress = onProgress;
    attr.userData = new Ids{s.clientId, id};
    Transfer& live = *t;
    s.running.emplace(id, std::move(t));
    live.fetch = emscripten_fetch(&attr, live.url.c_str());
    return handle;
}

void HttpClient::poll(int) {
    std::shared_ptr<HttpClientState> keep = shared_;
    HttpClientState& s = *keep;
    s.delivering.swap(s.ready);
    while (!s.delivering.empty()) {
        auto entry = std::move(s.delivering.front());
        s.delivering.pop_front();
        if (entry.first->done) entry.first->done(std::move(entry.second));
    }
}

size_t HttpClient::pendingCount() const {
    return shared_->running.size() + shared_->ready.size() + shared_->delivering.size();
}

} // namespace pc
