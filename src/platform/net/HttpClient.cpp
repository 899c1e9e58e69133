#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/net/WebAddress.h"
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
    CURL* easy = nullptr;
    std::string body;
    size_t cap = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpCompletion done;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->cap) {
        t->overCap = true;
        return 0;  // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

std::string capText(size_t bytes) {
    return bytes % 1024 == 0 ? std::to_string(bytes / 1024) + " KiB" : std::to_string(bytes) + " bytes";
}

} // namespace

struct HttpClientState {
    HttpLimits limits;
    std::string base;
    CURLM* multi = nullptr;
    uint64_t lastId = 0;
    std::map<uint64_t, std::unique_ptr<Transfer>> running;
    // Finished (or failed at once), waiting for the next poll to be delivered.
    using Finished = std::deque<std::pair<std::unique_ptr<Transfer>, HttpResponse>>;
    Finished ready;
    // Being delivered by the current poll (a completion may cancel one of them).
    Finished delivering;

    ~HttpClientState() {
        for (auto& [id, t] : running) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
        }
        if (multi) curl_multi_cleanup(multi);
    }

    bool pending(uint64_t id) const {
        if (running.count(id)) return true;
        auto has = [id](const Finished& f) { return std::any_of(f.begin(), f.end(), [id](auto& r) { return r.first->id == id; }); };
        return has(ready) || has(delivering);
    }

    void cancel(uint64_t id) {
        if (auto it = running.find(id); it != running.end()) {
            curl_multi_remove_handle(multi, it->second->easy);
            curl_easy_cleanup(it->second->easy);
            running.erase(it);
            return;
        }
        for (Finished* f : {&ready, &delivering})
            for (auto it = f->begin(); it != f->end(); ++it)
                if (it->first->id == id) {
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

    HttpResponse finish(Transfer& t, CURLcode code) {
        HttpResponse r;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "the body of " + t.url + " is larger than " + capText(t.cap) + "; refused";
            r.refused = true;
            return r;
        }
        if (code != CURLE_OK) {
            r.error = t.url + ": " + (t.errorText[0] ? std::string(t.errorText) : curl_easy_strerror(code));
            return r;
        }
        if (t.kind == Kind::Text) {
            r.text = std::move(t.body);
            return r;
        }
        auto picture = std::make_shared<PixelImage>();
        std::string why;
        if (!decodeImageBytes(reinterpret_cast<const uint8_t*>(t.body.data()), t.body.size(), limits.maxImageSide, *picture, why)) {
            r.error = t.url + " (status " + std::to_string(r.status) + "): " + why;
            r.refused = true;
            return r;
        }
        picture->version = nextPictureVersion();
        r.texture = std::move(picture);
        return r;
    }
};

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
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    shared_->limits = limits;
    shared_->multi = curl_multi_init();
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
    CURL* e = curl_easy_init();
    if (!e) {
        std::string why = "cannot start a request for " + t->url;  // out of memory
        s.failAtOnce(std::move(t), std::move(why));
        return handle;
    }
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, s.limits.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, s.limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, s.limits.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->cap));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The machine itself is never reached through a proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "PuppyCare/0.1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    if (curl_multi_add_handle(s.multi, e) != CURLM_OK) {
        std::string why = "cannot start a request for " + t->url;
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
    if (!s.running.empty()) {
        int still = 0;
        if (waitMs > 0 && s.ready.empty()) {
            curl_multi_perform(s.multi, &still);
            if (still > 0) curl_multi_poll(s.multi, nullptr, 0, waitMs, nullptr);
        }
        curl_multi_perform(s.multi, &still);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(s.multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &priv);
            const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(priv));
            const CURLcode code = m->data.result;
            auto it = s.running.find(id);
            if (it == s.running.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            s.running.erase(it);
            curl_multi_remove_handle(s.multi, t->easy);
            HttpResponse r = s.finish(*t, code);
            curl_easy_cleanup(t->easy);
            t->easy = nullptr;
            s.ready.emplace_back(std::move(t), std::move(r));
        }
    }
    // Only what is ready now: a completion may start (or fail at once) another request,
    // which then waits for the next poll.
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
