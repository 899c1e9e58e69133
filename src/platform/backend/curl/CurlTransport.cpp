/*
 * Runs HTTP GET requests on one curl multi handle; data moves only while poll is being called.
 * start ties an id to a Transfer and its easy handle, writeBody fills the body during
 * curl_multi_perform, and poll hands over the result and frees the handle. cancel and the
 * destructor free it without reporting a result.
 */
#include "platform/backend/curl/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/net/HttpClient.h"

namespace pc {

// curl keeps raw pointers to this struct and to errorText while the easy handle lives, so it sits
// on the heap and must not be copied or moved.
struct CurlTransport::Transfer {
    CURL* easy = nullptr;
    std::string body;
    size_t cap = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransport::Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never grows past cap: with cap 10 and 8 bytes held, 2
    // more fit and 3 end the transfer.
    if (t->body.size() + n > t->cap) {
        t->overCap = true;
        return 0;  // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

CURLM* multiOf(void* m) { return static_cast<CURLM*>(m); }

} // namespace

CurlTransport::CurlTransport() = default;

// libcurl (and the TLS library under it) starts at the first request, so a run that fetches
// nothing never pays for it.
bool CurlTransport::started() {
    if (multi_) return true;
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    return multi_ != nullptr;
}

CurlTransport::~CurlTransport() {
    for (auto& [id, t] : running_) {
        // Easy handles leave the multi handle before they are cleaned up, and the multi handle
        // goes last, as libcurl requires.
        curl_multi_remove_handle(multiOf(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    if (multi_) curl_multi_cleanup(multiOf(multi_));
}

bool CurlTransport::start(uint64_t id, const std::string& url, size_t cap, const HttpLimits& limits) {
    if (!started()) return false;
    auto t = std::make_unique<Transfer>();
    t->cap = cap;
    CURL* e = curl_easy_init();
    if (!e) return false;
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Stops early when the server announces too large a size; a body of unknown length is bounded
    // by writeBody instead.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(cap));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The machine itself is never reached through a proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "PuppyCare/0.1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    if (curl_multi_add_handle(multiOf(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        return false;
    }
    running_.emplace(id, std::move(t));
    return true;
}

void CurlTransport::cancel(uint64_t id) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    curl_multi_remove_handle(multiOf(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
    running_.erase(it);
}

void CurlTransport::poll(int waitMs, std::vector<Finished>& finished) {
    if (running_.empty()) return;
    CURLM* multi = multiOf(multi_);
    int still = 0;
    if (waitMs > 0) {
        // This first pass gets new requests going so the wait has sockets to watch. If nothing is
        // still running the wait is skipped, and finished transfers are collected at once.
        curl_multi_perform(multi, &still);
        if (still > 0) curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    }
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &priv);
        const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(priv));
        const CURLcode code = m->data.result;
        auto it = running_.find(id);
        if (it == running_.end()) continue;
        // Owning the Transfer here keeps errorText and body alive after the map entry is erased.
        // The message m is no longer valid once the handle is removed, which is why its result was
        // copied above.
        std::unique_ptr<Transfer> t = std::move(it->second);
        running_.erase(it);
        curl_multi_remove_handle(multi, t->easy);
        Finished f;
        f.id = id;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &f.status);
        f.overCap = t->overCap || code == CURLE_FILESIZE_EXCEEDED;
        // Going over the cap is reported by its flag alone, with error left empty. A 404 is no
        // error here either: curl returns CURLE_OK and the status carries it.
        if (code != CURLE_OK && !f.overCap) f.error = t->errorText[0] ? std::string(t->errorText) : curl_easy_strerror(code);
        f.body = std::move(t->body);
        curl_easy_cleanup(t->easy);
        finished.push_back(std::move(f));
    }
}

} // namespace pc
