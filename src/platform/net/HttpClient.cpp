/*
 * Runs text and picture GETs over a pluggable transport and hands each result to its completion
 * from poll(). start() resolves and checks the address, then files the transfer under running, or
 * under ready when it failed at once; poll() moves finished ones from running to ready, swaps that
 * into delivering and calls the completions. The client owns the shared state, while request
 * handles hold a weak pointer and an id. Nothing here locks that state, so calls must come from
 * one thread.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "platform/net/WebAddress.h"
#include "platform/net/WebTransport.h"
#include "platform/render/DrawList.h"
#include "platform/render/ImageDecoder.h"

namespace pc {
namespace {

enum class Kind { Text, Texture };

// Pictures are told apart by the texture cache through their version; no two share one.
uint64_t nextPictureVersion() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

struct Transfer {
    uint64_t id = 0;
    Kind kind = Kind::Text;
    std::string url;
    size_t cap = 0;
    HttpCompletion done;
};

// Whole multiples of 1024 read as KiB: 65536 gives "64 KiB", 1000 gives "1000 bytes".
std::string capText(size_t bytes) {
    return bytes % 1024 == 0 ? std::to_string(bytes / 1024) + " KiB" : std::to_string(bytes) + " bytes";
}

} // namespace

struct HttpClientState {
    HttpLimits limits;
    std::string base;
    std::unique_ptr<WebTransport> transport;
    std::shared_ptr<ImageDecoder> pictures;
    uint64_t lastId = 0;
    // A transfer sits in one of running, ready and delivering at a time; pending(), cancel() and
    // pendingCount() look through all three, so a new stage would have to be added to each.
    std::map<uint64_t, std::unique_ptr<Transfer>> running;
    // Finished (or failed at once), waiting for the next poll to be delivered.
    using Finished = std::deque<std::pair<std::unique_ptr<Transfer>, HttpResponse>>;
    Finished ready;
    // Being delivered by the current poll (a completion may cancel one of them).
    Finished delivering;

    bool pending(uint64_t id) const {
        if (running.count(id)) return true;
        auto has = [id](const Finished& f) { return std::any_of(f.begin(), f.end(), [id](auto& r) { return r.first->id == id; }); };
        return has(ready) || has(delivering);
    }

    void cancel(uint64_t id) {
        // Still with the transport, which must drop it too; erasing the entry then destroys the
        // completion uncalled.
        if (auto it = running.find(id); it != running.end()) {
            transport->cancel(id);
            running.erase(it);
            return;
        }
        for (Finished* f : {&ready, &delivering})
            for (auto it = f->begin(); it != f->end(); ++it)
                if (it->first->id == id) {
                    // The search must end here, since erasing from a deque invalidates the
                    // iterators the loop uses.
                    f->erase(it);
                    return;
                }
    }

    // Callers build the message before moving the transfer in: argument order is unspecified.
    void failAtOnce(std::unique_ptr<Transfer> t, std::string why, bool refused = true) {
        HttpResponse r;
        r.error = std::move(why);
        r.refused = refused;
        ready.emplace_back(std::move(t), std::move(r));
    }

    HttpResponse finish(Transfer& t, WebTransport::Finished& f) {
        HttpResponse r;
        r.status = f.status;
        // Tested before the error text, so that an oversized body counts as refused even if the
        // transport also reports an error.
        if (f.overCap) {
            r.error = "the body of " + t.url + " is larger than " + capText(t.cap) + "; refused";
            r.refused = true;
            return r;
        }
        if (!f.error.empty()) {
            r.error = t.url + ": " + f.error;
            return r;
        }
        if (t.kind == Kind::Text) {
            r.text = std::move(f.body);
            return r;
        }
        auto picture = std::make_shared<PixelImage>();
        // With no decoder the condition below stops before decodeBytes, and this preset text
        // becomes the error. The side limit is read now, whereas the byte cap was fixed when the
        // request started.
        std::string why = "this platform decodes no pictures";
        if (!pictures || !pictures->decodeBytes(reinterpret_cast<const uint8_t*>(f.body.data()), f.body.size(), limits.maxImageSide, *picture, why)) {
            r.error = t.url + " (status " + std::to_string(r.status) + "): " + why;
            r.refused = true;
            return r;
        }
        picture->version = nextPictureVersion();
        r.texture = std::move(picture);
        return r;
    }
};

// The source is left with id 0, so its destructor cancels nothing.
HttpRequest::HttpRequest(HttpRequest&& o) noexcept : client_(std::move(o.client_)), id_(std::exchange(o.id_, 0)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& o) noexcept {
    // Without this test a self-move would cancel the very request it holds.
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

HttpClient::HttpClient(std::unique_ptr<WebTransport> transport, std::shared_ptr<ImageDecoder> pictures, HttpLimits limits)
    : shared_(std::make_shared<HttpClientState>()) {
    shared_->limits = limits;
    shared_->transport = std::move(transport);
    shared_->pictures = std::move(pictures);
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

// The kind comes as an int because the enum is local to this source file and the header cannot
// name it. Failures are queued rather than reported here, so the completion does not run before
// the caller has its handle. Dropping the returned handle cancels the request.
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
        // Not the address's fault: this client was given nowhere to look (tests, for one).
        std::string why = "'" + address + "' is a relative address and no base address is set";
        s.failAtOnce(std::move(t), std::move(why), false);
        return handle;
    }
    if (!isWebAddress(t->url)) {
        std::string why = "'" + t->url + "' is not an http or https address; not fetched";
        s.failAtOnce(std::move(t), std::move(why));
        return handle;
    }
    if (!s.transport) {
        std::string why = "this platform makes no web requests; " + t->url + " not fetched";
        s.failAtOnce(std::move(t), std::move(why), false);
        return handle;
    }
    if (!s.transport->start(id, t->url, t->cap, s.limits)) {
        std::string why = "cannot start a request for " + t->url;  // out of memory
        s.failAtOnce(std::move(t), std::move(why));
        return handle;
    }
    s.running.emplace(id, std::move(t));
    return handle;
}

void HttpClient::poll(int waitMs) {
    // Keeps the state alive while completions run: one of them may destroy the client's owner.
    std::shared_ptr<HttpClientState> keep = shared_;
    HttpClientState& s = *keep;
    // Entries reach running only after a transport accepted them, so this test also covers a null
    // transport. With nothing running, waitMs is not used.
    if (!s.running.empty()) {
        std::vector<WebTransport::Finished> finished;
        // Failures already queued should not sit out the wait, so it drops to 0 for them.
        s.transport->poll(s.ready.empty() ? waitMs : 0, finished);
        for (auto& f : finished) {
            auto it = s.running.find(f.id);
            if (it == s.running.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            s.running.erase(it);
            HttpResponse r = s.finish(*t, f);
            s.ready.emplace_back(std::move(t), std::move(r));
        }
    }
    // Only what is ready now: a completion may start (or fail at once) another request,
    // which then waits for the next poll.
    s.delivering.swap(s.ready);
    while (!s.delivering.empty()) {
        // Taken out of the queue before the call: the completion may cancel its own request, which
        // then finds nothing to erase, and the running function stays alive in entry.
        auto entry = std::move(s.delivering.front());
        s.delivering.pop_front();
        if (entry.first->done) entry.first->done(std::move(entry.second));
    }
}

// Inside a completion its own request is no longer counted, while those behind it in the batch
// still are.
size_t HttpClient::pendingCount() const {
    return shared_->running.size() + shared_->ready.size() + shared_->delivering.size();
}

} // namespace pc
