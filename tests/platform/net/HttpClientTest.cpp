#include <gtest/gtest.h>

#include <optional>

#include "platform/backend/curl/CurlTransport.h"
#include "platform/backend/sdl/SdlImageDecoder.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebAddress.h"
#include "platform/render/DrawList.h"
#include "support/LocalHttpServer.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

std::string fixturePicture() { return test::readFile(std::string(PUPPY_TEST_FIXTURES) + "/promotion/picture.png"); }

// The desktop's client: libcurl and SDL2_image behind the client's rules.
struct DesktopClient : HttpClient {
    explicit DesktopClient(HttpLimits limits = {})
        : HttpClient(std::make_unique<CurlTransport>(), std::make_shared<SdlImageDecoder>(), limits) {}
};

// Polls until nothing is pending (bounded, so a broken client fails instead of hanging).
void settle(HttpClient& c) {
    for (int i = 0; i < 1000 && c.pendingCount() > 0; ++i) c.poll(20);
    // A fatal assertion leaves only this helper, not the test that called it, so callers still
    // check that a response arrived.
    ASSERT_EQ(c.pendingCount(), 0u);
}

// Runs one request to its end. An empty result means the callback never ran, which is different
// from a response that carries an error.
std::optional<HttpResponse> fetch(HttpClient& c, bool texture, const std::string& address) {
    std::optional<HttpResponse> got;
    auto done = [&](HttpResponse&& r) { got = std::move(r); };
    // The handle has to stay alive until settle returns, because destroying it would drop the
    // request and the callback would never run.
    HttpRequest req = texture ? c.getTexture(address, done) : c.getText(address, done);
    settle(c);
    return got;
}

TEST(HttpClientTest, TextBodiesArriveUnchangedAndAnErrorStatusIsStillAResponse) {
    test::LocalHttpServer server;
    server.serve("ok.txt", {200, "http://example.org/a b\n"});
    server.serve("gone.txt", {404, "<html>no such page</html>", "text/html"});
    DesktopClient client;
    auto ok = fetch(client, false, server.url("ok.txt"));
    ASSERT_TRUE(ok && ok->received()) << (ok ? ok->error : "no completion");
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->text, "http://example.org/a b\n");
    auto gone = fetch(client, false, server.url("gone.txt"));
    ASSERT_TRUE(gone && gone->received()) << (gone ? gone->error : "no completion");
    EXPECT_EQ(gone->status, 404);
    EXPECT_EQ(gone->text, "<html>no such page</html>");
}

TEST(HttpClientTest, RefusedAddressesFailAtTheNextPollNeverInsideTheCall) {
    DesktopClient client;  // no base address
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "promo/1/link.txt",
                                "http://", "http://host/with space"}) {
        const bool relative = std::string(address) == "promo/1/link.txt";  // no base: not refused, just nowhere to go
        bool called = false;
        HttpResponse got;
        HttpRequest req = client.getText(address, [&](HttpResponse&& r) {
            called = true;
            got = std::move(r);
        });
        EXPECT_FALSE(called) << address;
        EXPECT_TRUE(req.pending()) << address;
        client.poll();
        ASSERT_TRUE(called) << address;
        EXPECT_FALSE(got.received()) << address;
        EXPECT_EQ(got.refused, !relative) << address;
    }
}

TEST(HttpClientTest, RelativeAddressesResolveAgainstTheBase) {
    test::LocalHttpServer server;
    server.serve("promo/1/status.txt", {200, "on"});
    DesktopClient client;
    client.setBaseAddress(server.base());
    auto r = fetch(client, false, "promo/1/status.txt");
    ASSERT_TRUE(r && r->received()) << (r ? r->error : "");
    EXPECT_EQ(r->text, "on");
    EXPECT_EQ(server.requests(), std::vector<std::string>{"promo/1/status.txt"});
}

TEST(HttpClientTest, BodiesOverTheCapAreRefusedWithOrWithoutALength) {
    test::LocalHttpServer server;
    const std::string big(5000, 'x');
    server.serve("sized.txt", {200, big});
    server.serve("chunked.txt", {200, big, "text/plain", 0, true});
    server.serve("fits.txt", {200, std::string(1000, 'y'), "text/plain", 0, true});
    HttpLimits limits;
    limits.maxTextBytes = 1024;
    DesktopClient client(limits);
    for (const char* path : {"sized.txt", "chunked.txt"}) {
        auto r = fetch(client, false, server.url(path));
        ASSERT_TRUE(r) << path;
        EXPECT_FALSE(r->received()) << path;
        EXPECT_TRUE(r->refused) << path;
        EXPECT_NE(r->error.find("larger than 1 KiB"), std::string::npos) << r->error;
        EXPECT_TRUE(r->text.empty()) << path;
    }
    auto fits = fetch(client, false, server.url("fits.txt"));
    ASSERT_TRUE(fits && fits->received()) << (fits ? fits->error : "");
    EXPECT_EQ(fits->text.size(), 1000u);
}

TEST(HttpClientTest, ASlowServerTimesOutAndAClosedPortFailsAsANetworkError) {
    test::LocalHttpServer server;
    server.serve("slow.txt", {200, "late", "text/plain", 1500});
    HttpLimits limits;
    limits.totalTimeoutMs = 200;
    DesktopClient client(limits);
    auto slow = fetch(client, false, server.url("slow.txt"));
    ASSERT_TRUE(slow);
    EXPECT_FALSE(slow->received());
    EXPECT_FALSE(slow->refused);
    EXPECT_NE(slow->error.find("imed out"), std::string::npos) << slow->error;

    int closedPort;
    {
        test::LocalHttpServer gone;
        closedPort = gone.port();
    }
    auto refused = fetch(client, false, "http://127.0.0.1:" + std::to_string(closedPort) + "/x");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->received());
    EXPECT_FALSE(refused->refused);
}

TEST(HttpClientTest, PicturesAreDecodedAndAnythingElseIsRefused) {
    test::LocalHttpServer server;
    server.serve("picture.png", {200, fixturePicture(), "image/png"});
    server.serve("page.png", {404, "<html>not found</html>", "text/html"});
    // A PNG header that claims 60000 x 60000 pixels: refused before anything is unpacked.
    std::string huge = fixturePicture();
    huge[16] = 0, huge[17] = 0, huge[18] = char(0xEA), huge[19] = 0x60;
    huge[20] = 0, huge[21] = 0, huge[22] = char(0xEA), huge[23] = 0x60;
    server.serve("huge.png", {200, huge, "image/png"});
    server.serve("cut.png", {200, fixturePicture().substr(0, 200), "image/png"});
    DesktopClient client;

    auto ok = fetch(client, true, server.url("picture.png"));
    ASSERT_TRUE(ok && ok->received()) << (ok ? ok->error : "");
    ASSERT_TRUE(ok->texture);
    EXPECT_EQ(ok->texture->width, 240);
    EXPECT_EQ(ok->texture->height, 240);
    EXPECT_EQ(ok->texture->rgba.size(), 240u * 240u * 4u);

    struct Case { const char* path; const char* why; };
    for (const Case& c : {Case{"page.png", "not a PNG or JPEG"}, Case{"huge.png", "60000x60000"}, Case{"cut.png", "run past its end"}}) {
        auto r = fetch(client, true, server.url(c.path));
        ASSERT_TRUE(r) << c.path;
        EXPECT_FALSE(r->received()) << c.path;
        EXPECT_TRUE(r->refused) << c.path;
        EXPECT_FALSE(r->texture) << c.path;
        EXPECT_NE(r->error.find(c.why), std::string::npos) << r->error;
    }

    HttpLimits small;
    small.maxImageSide = 100;
    client.setLimits(small);
    auto tooLarge = fetch(client, true, server.url("picture.png"));
    ASSERT_TRUE(tooLarge);
    EXPECT_NE(tooLarge->error.find("240x240"), std::string::npos) << tooLarge->error;
    small.maxImageBytes = 1000;
    client.setLimits(small);
    auto tooHeavy = fetch(client, true, server.url("picture.png"));
    ASSERT_TRUE(tooHeavy);
    EXPECT_NE(tooHeavy->error.find("larger than 1000 bytes"), std::string::npos) << tooHeavy->error;
}

TEST(HttpClientTest, EachPictureGetsItsOwnVersion) {
    test::LocalHttpServer server;
    server.serve("picture.png", {200, fixturePicture(), "image/png"});
    DesktopClient client;
    auto a = fetch(client, true, server.url("picture.png"));
    auto b = fetch(client, true, server.url("picture.png"));
    ASSERT_TRUE(a && a->texture && b && b->texture);
    EXPECT_NE(a->texture->version, b->texture->version);
}

TEST(HttpClientTest, RedirectsAreFollowedOnlyToWebAddresses) {
    test::LocalHttpServer server;
    server.serve("target.txt", {200, "arrived"});
    server.serve("to-target", {302, "", "text/plain", 0, false, server.url("target.txt")});
    server.serve("to-file", {302, "", "text/plain", 0, false, "file:///etc/passwd"});
    DesktopClient client;
    auto ok = fetch(client, false, server.url("to-target"));
    ASSERT_TRUE(ok && ok->received()) << (ok ? ok->error : "");
    EXPECT_EQ(ok->text, "arrived");
    auto file = fetch(client, false, server.url("to-file"));
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->received());
    EXPECT_EQ(file->text.find("root:"), std::string::npos);
}

TEST(HttpClientTest, ACancelledOrDroppedRequestNeverCompletes) {
    test::LocalHttpServer server;
    server.serve("a.txt", {200, "a", "text/plain", 100});
    DesktopClient client;
    int calls = 0;
    HttpRequest kept = client.getText(server.url("a.txt"), [&](HttpResponse&&) { ++calls; });
    { HttpRequest dropped = client.getText(server.url("a.txt"), [&](HttpResponse&&) { calls += 10; }); }
    HttpRequest cancelled = client.getText("file:///x", [&](HttpResponse&&) { calls += 100; });
    cancelled.cancel();
    EXPECT_FALSE(cancelled.pending());
    settle(client);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(kept.pending());
}

TEST(HttpClientTest, ACompletionMayStartTheNextRequestAndAHandleMayOutliveItsClient) {
    test::LocalHttpServer server;
    server.serve("1", {200, "one"});
    server.serve("2", {200, "two"});
    std::vector<std::string> got;
    HttpRequest next;
    auto client = std::make_unique<DesktopClient>();
    HttpRequest first = client->getText(server.url("1"), [&](HttpResponse&& r) {
        got.push_back(r.text);
        next = client->getText(server.url("2"), [&](HttpResponse&& r2) { got.push_back(r2.text); });
    });
    settle(*client);
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two"}));
    HttpRequest late = client->getText(server.url("1"), [](HttpResponse&&) {});
    client.reset();
    EXPECT_FALSE(late.pending());
    late.cancel();  // no client any more: nothing to do, nothing to crash
}

// A platform without a web transport or a picture decoder: requests fail with a reason, at the
// next poll and once each, as any other failure does.
TEST(HttpClientTest, AMissingDeviceFailsEachRequestWithAReason) {
    test::LocalHttpServer server;
    server.serve("picture.png", {200, fixturePicture(), "image/png"});
    HttpClient offline(nullptr, nullptr);
    int calls = 0;
    HttpRequest r = offline.getText("http://127.0.0.1:1/x", [&](HttpResponse&&) { ++calls; });
    EXPECT_EQ(calls, 0);
    auto none = fetch(offline, false, "http://127.0.0.1:1/x");
    ASSERT_TRUE(none);
    EXPECT_NE(none->error.find("no web requests"), std::string::npos) << none->error;
    EXPECT_EQ(calls, 1);
    HttpClient blind(std::make_unique<CurlTransport>(), nullptr);
    auto picture = fetch(blind, true, server.url("picture.png"));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->refused);
    EXPECT_FALSE(picture->texture);
    EXPECT_NE(picture->error.find("decodes no pictures"), std::string::npos) << picture->error;
}

TEST(WebAddressTest, OnlyHttpAndHttpsWithAHostAndNoUnsafeCharacters) {
    struct Case { const char* address; bool web; };
    for (const Case& c : {Case{"http://127.0.0.1:8765/", true}, Case{"HTTPS://store.example/x?id=1", true},
                          Case{"https://", false}, Case{"http:///etc/passwd", false}, Case{"file:///etc/passwd", false},
                          Case{"ftp://host/", false}, Case{"http://host/a\nb", false}, Case{"http://host/a'b", false},
                          Case{"http://host/\x7f", false}, Case{" http://host/", false}, Case{"", false}})
        EXPECT_EQ(isWebAddress(c.address), c.web) << c.address;
}

// An address that could lead somewhere else than it reads is refused like any other bad one:
// user information before the host, a port that is no port, a character that reorders or
// hides text, or bytes that are not text at all.
TEST(WebAddressTest, AddressesThatReadAsAnotherAreRefused) {
    struct Case { const char* address; bool web; };
    const Case cases[] = {
        {"https://store.example@evil.example/", false},
        {"https://user:secret@store.example/x", false},
        {"https://@store.example/", false},
        {"https://store.example/a@b", true},              // an @ in the path is no user information
        {"https://store.example?next=a@b", true},
        {"http://127.0.0.1:1/", true},
        {"http://127.0.0.1:65535/", true},
        {"http://127.0.0.1:0/", false},
        {"http://127.0.0.1:65536/", false},
        {"http://127.0.0.1:99999999999/", false},
        {"http://127.0.0.1:/", false},
        {"http://127.0.0.1:8x/", false},
        {"http://:80/", false},
        {"http://[::1]:8765/promo", true},
        {"http://[::1]:70000/", false},
        {"http://[]/", false},
        {"https://store.example/\xe2\x80\xae" "exe.gpj", false},   // right-to-left override
        {"https://store.example/\xe2\x81\xa6x", false},         // left-to-right isolate
        {"https://store.example/\xe2\x80\x8f", false},          // right-to-left mark
        {"https://store.example/\xd8\x9c", false},               // Arabic letter mark
        {"https://store.example/\xe2\x80\xa8", false},          // line separator
        {"https://store.example/\xc2\x85", false},               // a C1 control (next line)
        {"https://store.example/\x1b[2J", false},
        {"https://store.example/\xff", false},                    // not UTF-8
        {"https://store.example/caf\xc3\xa9", true},             // a letter beyond ASCII is fine
    };
    for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.address), c.web) << c.address;
}

TEST(WebAddressTest, RelativeAddressesJoinTheBaseWithOneSlash) {
    struct Case { const char* base; const char* address; const char* resolved; };
    for (const Case& c : {Case{"http://h:1/", "promo/a.png", "http://h:1/promo/a.png"}, Case{"http://h:1", "promo/a.png", "http://h:1/promo/a.png"},
                          Case{"http://h:1/", "/promo/a.png", "http://h:1/promo/a.png"}, Case{"http://h:1/x", "/a", "http://h:1/x/a"},
                          Case{"http://h:1/", "https://other/a", "https://other/a"}, Case{"http://h:1/", "file:///etc/passwd", "file:///etc/passwd"},
                          Case{"", "promo/a.png", ""}, Case{"http://h:1/", "a?next=http://x", "http://h:1/a?next=http://x"},
                          Case{"", "javascript:alert(1)", "javascript:alert(1)"}, Case{"http://h:1/", "p0:x/y", "p0:x/y"}})
        EXPECT_EQ(resolveAddress(c.base, c.address), c.resolved) << c.base << " + " << c.address;
}

} // namespace
} // namespace pc
