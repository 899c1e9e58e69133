#pragma once
// HTTP GET of a text body or a picture, over the device's web transport (WebTransport.h) and
// without threads of its own: poll() runs the transfers a little and delivers what has finished,
// on the calling (main) thread. The engine polls once a frame. Without a transport every request
// fails; without a picture decoder every picture does.
//
// A response is "received" when the transfer completed without a network-level failure; an
// HTTP error status (404, 500...) is still a response and its body is delivered like any other.
// Failures are: an address that is not http or https, a relative one with no base, no
// connection, the connect or total time-out, a body over its cap, too many redirects, and, for a
// picture, bytes that are not a PNG or JPEG image or a picture larger than the side cap.
//
// Every request is delivered exactly once, never from inside getText/getTexture (a request that
// fails at once is delivered at the next poll), unless its handle was cancelled or destroyed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pc {

struct PixelImage;
class ImageDecoder;
class WebTransport;

struct HttpLimits {
    long connectTimeoutMs = 5000;          // to have a connection
    long totalTimeoutMs = 15000;           // the whole request, redirects included
    size_t maxTextBytes = 64 * 1024;       // text bodies
    size_t maxImageBytes = 4 * 1024 * 1024; // encoded picture bodies
    int maxImageSide = 2048;               // pixels, for width and height each
    long maxRedirects = 5;                 // followed only to http and https
};

struct HttpResponse {
    std::string error;                     // empty when received
    bool refused = false;                  // failed one of the client's own rules (address, caps, picture)
    long status = 0;                       // the HTTP status, when a response arrived
    std::string text;                      // a text request: the body, unchanged
    std::shared_ptr<const PixelImage> texture;  // a picture request: the decoded picture
    bool received() const { return error.empty(); }
};

using HttpCompletion = std::function<void(HttpResponse&&)>;

class HttpClient;
struct HttpClientState;  // inside HttpClient.cpp

// The caller's hold on one request: cancelling it, or destroying the handle, drops the
// transfer and its completion. Safe to outlive the client.
class HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(HttpRequest&& o) noexcept;
    HttpRequest& operator=(HttpRequest&& o) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest() { cancel(); }

    // True from the request until its completion has run (or it was cancelled).
    bool pending() const;
    void cancel();

private:
    friend class HttpClient;
    HttpRequest(std::weak_ptr<HttpClientState> client, uint64_t id) : client_(std::move(client)), id_(id) {}
    std::weak_ptr<HttpClientState> client_;
    uint64_t id_ = 0;
};

class HttpClient {
public:
    HttpClient(std::unique_ptr<WebTransport> transport, std::shared_ptr<ImageDecoder> pictures, HttpLimits limits = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const HttpLimits& limits() const;
    void setLimits(const HttpLimits& limits);
    // Addresses without a scheme ("promo/1/link.txt") are taken relative to this base
    // ("http://127.0.0.1:8765/"); with no base they fail.
    void setBaseAddress(std::string base);
    std::string resolve(const std::string& address) const;

    HttpRequest getText(const std::string& address, HttpCompletion done);
    HttpRequest getTexture(const std::string& address, HttpCompletion done);

    // Runs the transfers and delivers finished requests in the order they finished. With
    // `waitMs` > 0 and requests in flight, first waits up to that long for network activity.
    void poll(int waitMs = 0);
    // Requests not yet delivered.
    size_t pendingCount() const;

private:
    HttpRequest start(int kind, const std::string& address, HttpCompletion done);
    std::shared_ptr<HttpClientState> shared_;
};

} // namespace pc
