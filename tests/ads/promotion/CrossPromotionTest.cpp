/*
 * Runs the promotion code against a local HTTP server and checks what ends up in the manager's
 * records, on the tile, in the log and in the list of opened addresses. Most tests build a fresh
 * PromoRun, replace or hold some of the server's answers, load scene files and advance frames
 * until no request is pending. Answers have to be replaced or held before the scene that asks for
 * them is loaded, because load() already runs a frame. cpManager::instance joins the parts: the
 * manager scene sets it and record() reads through it. The picker test needs no server and counts
 * frames instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ads/promotion/CrossPromotion.h"
#include "ads/promotion/LoadCp.h"
#include "ads/promotion/cpManager.h"
#include "platform/app/Application.h"
#include "platform/app/SettingsStore.h"
#include "platform/data/Assets.h"
#include "platform/net/HttpClient.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/RunProgram.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// Taken from __FILE__, so the scenes are read from the source tree; a relative __FILE__ would make
// this depend on the working directory.
const std::string kScenes = (std::filesystem::path(__FILE__).parent_path() / "scenes").string();

// A local server with two promotions (p0, p1) and an engine that fetches from it.
struct PromoRun {
    // Members are destroyed in reverse order: the log capture first, then the engine, the server
    // last. An engine that still has requests in flight therefore keeps its server while it shuts
    // down.
    test::LocalHttpServer server;
    test::TestEngine t;
    test::LogCapture log;

    PromoRun() {
        t.engine->assets().setRoot(PUPPY_SOURCE_CONTENT);
        t.engine->loader().setScenesFolder(std::string(PUPPY_SOURCE_CONTENT) + "/scenes");
        t.engine->app().setHeadless(true);
        t.engine->http().setBaseAddress(server.base());
        t.engine->setNetworkWaitMs(5);
        t.engine->settings().setInt("ParentsGate", 0);   // links open at a tap, as a parent may choose
        const std::string png = test::readFile(std::string(PUPPY_TEST_FIXTURES) + "/promotion/picture.png");
        // Each promotion gets its own status and link but the same picture, so texts tell p0 from
        // p1 while pictures can be told apart only as texture objects.
        for (std::string p : {"p0", "p1"}) {
            server.serve(p + "/status.txt", {200, "status of " + p});
            server.serve(p + "/link.txt", {200, "https://store.example/" + p});
            server.serve(p + "/picture.png", {200, png, "image/png"});
        }
    }
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the
    // calling test goes on.
    void load(const std::string& file) {
        t.engine->scenes().loadFile(kScenes + "/" + file);
        ASSERT_TRUE(t.engine->scenes().applyPending()) << file;
        t.frames(1);
    }
    // Runs frames until `done` holds (bounded: a fault fails the test instead of hanging it).
    bool until(const std::function<bool()>& done) {
        // The condition is asked before each frame and once more after the loop, so one that comes
        // true on the 2000th frame still counts. It is asked twice on success and so should have
        // no side effects.
        for (int i = 0; i < 2000 && !done(); ++i) t.frames(1);
        return done();
    }
    // Also true before the first request was sent, so it means "finished" only after load() has
    // started the manager. until() looks between frames, which is enough as long as a chain sends
    // its next request in the frame that handles the previous answer.
    bool idle() const { return t.engine->http().pendingCount() == 0; }
    // Needs a manager scene to have been loaded; at() throws for a number that has no record.
    Links& record(int i) { return cpManager::instance->_links.at(size_t(i)); }
    SceneObject& tile() { return must(t.world().find("PromoTile")); }
    RawImage& picture() { return tile().get<RawImage>(); }
    // True only when all three signs agree: picture drawn, button taking taps, first child active.
    // False means that at least one is missing, not that all are off.
    bool tileShown() {
        return picture().enabled() && tile().get<Button>().interactable && tile().child(0).activeSelf();
    }
    // Calls the operation directly and not through the Button, so a tile that is hidden or not
    // interactable can be tapped too; two tests below rely on that.
    void tap() { t.engine->callOperation(tile().get<LoadCp>(), "OpenLink", OpArg{}); }
    const std::vector<std::string>& opened() const { return t.engine->app().openedUrls(); }
};

// Keeps the order of the paths, which the order checks depend on. The size is compared first
// because the unsigned subtraction would wrap for a path shorter than the suffix. For
// "p0/link.txt" and "link.txt" the comparison starts at 11 - 8 = 3 and matches.
std::vector<std::string> endingIn(const std::vector<std::string>& paths, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& p : paths)
        if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(p);
    return out;
}

TEST(CrossPromotionTest, TheManagerFetchesStatusPictureAndLinkOneRequestAtATimePerChainInOrder) {
    PromoRun run;
    run.load("manager.json");
    ASSERT_TRUE(run.until([&] { return run.idle(); }));
    const auto requests = run.server.requests();
    for (std::string kind : {"status.txt", "picture.png", "link.txt"}) {
        // The three chains may interleave, so each kind is filtered out and compared alone; no
        // order between kinds is asserted.
        EXPECT_EQ(endingIn(requests, kind), (std::vector<std::string>{"p0/" + kind, "p1/" + kind})) << kind;
        // Entry 1 is asked for only after entry 0 has been answered.
        const auto events = run.server.events();
        // Both start as "not found". A missing end of p0 keeps end0 at the size, and the
        // comparison below then fails. A missing start of p1 would slip through it, but the
        // request list above has already reported that.
        size_t end0 = events.size(), begin1 = events.size();
        for (size_t i = 0; i < events.size(); ++i) {
            // Event paths carry a leading slash, the request paths above do not.
            if (events[i].path == "/p0/" + kind && !events[i].begin) end0 = i;
            if (events[i].path == "/p1/" + kind && events[i].begin) begin1 = i;
        }
        EXPECT_LT(end0, begin1) << kind;
    }
    for (int i : {0, 1}) {
        const std::string p = i == 0 ? "p0" : "p1";
        EXPECT_EQ(run.record(i).shouldShow, "status of " + p);
        EXPECT_EQ(run.record(i).Link, "https://store.example/" + p);
        // The next line dereferences the texture, so a missing one has to end the test here.
        ASSERT_TRUE(run.record(i).CpTexture);
        EXPECT_EQ(run.record(i).CpTexture->width, 240);
        EXPECT_TRUE(run.log.has(LogLevel::Info, "status of " + p));
        EXPECT_TRUE(run.log.has(LogLevel::Info, "https://store.example/" + p));
    }
}

TEST(CrossPromotionTest, FailuresLeaveTheFieldAbsentAreNotRetriedAndTheChainGoesOn) {
    PromoRun run;
    // 70 * 1024 is 71680 bytes, above the 65536 of the 64 KiB limit that the log line names.
    run.server.serve("p0/link.txt", {200, std::string(70 * 1024, 'x')});       // over the text cap
    run.server.serve("p0/picture.png", {200, "GIF? no, plain text", "image/gif"});  // not a picture
    run.server.serve("p0/status.txt", {200, "two\nlines\x1b[31m"});
    run.load("manager.json");
    ASSERT_TRUE(run.until([&] { return run.idle(); }));
    EXPECT_FALSE(run.record(0).Link);
    EXPECT_FALSE(run.record(0).CpTexture);
    EXPECT_TRUE(run.log.has(LogLevel::Error, "larger than 64 KiB"));
    EXPECT_TRUE(run.log.has(LogLevel::Error, "not a PNG or JPEG"));
    EXPECT_EQ(run.record(1).Link, "https://store.example/p1");
    EXPECT_TRUE(run.record(1).CpTexture);
    EXPECT_EQ(run.server.count("p0/link.txt"), 1);
    EXPECT_EQ(run.server.count("p0/picture.png"), 1);
    // A status is stored as it came; its log line carries no control characters.
    EXPECT_EQ(run.record(0).shouldShow, "two\nlines\x1b[31m");
    // The newline byte 0x0a and the escape byte 0x1b appear as the printable texts \x0a and \x1b;
    // the "[31m" after the escape is printable already and stays.
    EXPECT_TRUE(run.log.has(LogLevel::Info, "two\\x0alines\\x1b[31m"));
}

// The manager and a tile that started before the manager's answer both ask for the same
// resource; when it fails, the log tells that failure once, not once for each asker.
TEST(CrossPromotionTest, AFailedResourceIsLoggedOnceThoughTheManagerAndTheTileBothAskedForIt) {
    // The path picks the resource to spoil and is also the text by which its log lines are
    // counted.
    struct Case { const char* name; const char* path; test::LocalHttpServer::Answer answer; };
    const Case cases[] = {
        {"a picture that is none", "p0/picture.png", {200, "GIF? no, plain text", "image/gif"}},
        {"a picture the server lacks", "p0/picture.png", {404, "missing"}},
        {"a link over the text cap", "p0/link.txt", {200, std::string(70 * 1024, 'x')}},
        {"a link redirected away from the web", "p0/link.txt", {302, "", "text/plain", 0, false, "ftp://127.0.0.1/x"}},
    };
    // The destructor sets the level back even when an ASSERT leaves the test early, so later tests
    // do not run at debug level.
    struct DebugLevel {   // network failures are told at debug level
        DebugLevel() { Log::setMinimumLevel(LogLevel::Debug); }
        ~DebugLevel() { Log::setMinimumLevel(LogLevel::Info); }
    } debugLevel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromoRun run;
        run.server.serve(c.path, c.answer);
        run.server.holdNext(c.path);   // the manager's request waits until the tile has asked too
        run.load("manager.json");
        // Loading the tile only once the manager's request has reached the server fixes the order:
        // the first request is the manager's and is held, the second is the tile's.
        ASSERT_TRUE(run.until([&] { return run.server.count(c.path) == 1; }));
        run.load("tile.json");
        ASSERT_TRUE(run.until([&] { return run.server.count(c.path) == 2; }));
        run.server.release(c.path);
        ASSERT_TRUE(run.until([&] { return run.idle(); }));
        // Gives a second log line time to appear before the lines are counted.
        run.t.frames(2);
        // Refused content is logged as an error, a network failure at debug level, so both are
        // added up. One line of either kind gives 1; a line for each asker would give 2.
        EXPECT_EQ(run.log.count(LogLevel::Error, c.path) + run.log.count(LogLevel::Debug, c.path), 1);
    }
}

TEST(CrossPromotionTest, AnEmptyListSendsNoRequest) {
    PromoRun run;
    run.load("empty-manager.json");
    // Nothing signals that a request was not sent, so the manager gets 30 frames in which it could
    // have sent one.
    run.t.frames(30);
    EXPECT_TRUE(run.server.requests().empty());
    EXPECT_TRUE(run.idle());
}

TEST(CrossPromotionTest, ALaterCopyOfTheManagerDestroysItselfAndTheFirstOneIsKept) {
    PromoRun run;
    run.load("manager.json");
    cpManager* first = cpManager::instance;
    run.load("manager.json");
    run.t.frames(2);
    EXPECT_EQ(cpManager::instance, first);
    int managers = 0;
    // An object marked for destruction may still be in the list and is left out; the bool adds 0
    // or 1.
    for (auto& o : run.t.world().objects()) managers += !o->destroying() && o->tryGet<cpManager>() != nullptr;
    EXPECT_EQ(managers, 1);
    ASSERT_TRUE(run.until([&] { return run.idle(); }));
    // A second manager that got as far as its requests would make this 2.
    EXPECT_EQ(run.server.count("p0/status.txt"), 1);
}

TEST(CrossPromotionTest, ATileStartedBeforeThePictureFetchesItAndKeepsItsOwnCopy) {
    PromoRun run;
    run.server.holdNext("p0/picture.png");  // the manager's request waits
    run.load("manager.json");
    ASSERT_TRUE(run.until([&] { return run.server.count("p0/picture.png") == 1; }));
    run.load("tile.json");
    EXPECT_FALSE(run.tileShown());
    EXPECT_FALSE(run.tile().child(0).activeSelf());
    ASSERT_TRUE(run.until([&] { return run.tileShown(); }));
    // While the manager's request is held, the tile's own fetch fills the tile and the record
    // alike, so both hold the same texture here. It is kept to tell that one from the manager's
    // later copy.
    const auto own = run.picture().runtimeTexture;
    EXPECT_EQ(run.record(0).CpTexture, own);
    run.server.release("p0/picture.png");
    ASSERT_TRUE(run.until([&] { return run.idle(); }));
    ASSERT_TRUE(run.record(0).CpTexture);
    EXPECT_NE(run.record(0).CpTexture, own);    // the manager's later copy replaced the record's
    EXPECT_EQ(run.picture().runtimeTexture, own);  // but the tile shows what it set
    EXPECT_EQ(run.server.count("p0/picture.png"), 2);
}

TEST(CrossPromotionTest, ATileStartedAfterThePictureShowsItAtOnceWithoutARequest) {
    PromoRun run;
    run.load("manager.json");
    ASSERT_TRUE(run.until([&] { return run.idle(); }));
    run.load("tile.json");
    // Checked without until(): the single frame inside load() has to be enough.
    EXPECT_TRUE(run.tileShown());
    EXPECT_EQ(run.picture().runtimeTexture, run.record(0).CpTexture);
    run.t.frames(10);
    EXPECT_EQ(run.server.count("p0/picture.png"), 1);
    EXPECT_EQ(run.server.count("p0/link.txt"), 1);
}

TEST(CrossPromotionTest, ATapOpensTheLinkAsItStandsAndOnlyWebAddresses) {
    // In the last case the 404 body is stored as the link, so what stops it is the address check
    // at the tap and not the status code.
    struct Case { const char* name; int status; const char* body; bool opens; const char* logged; };
    for (const Case& c : {Case{"web link", 200, "https://store.example/kittens", true, "open URL https://store.example/kittens"},
                          Case{"file link", 200, "file:///etc/passwd", false, "refused to open a non-web address: file:///etc/passwd"},
                          Case{"error page", 404, "<html>not found</html>", false, "refused to open a non-web address: <html>"}}) {
        PromoRun run;
        run.server.serve("p0/link.txt", {c.status, c.body});
        run.load("manager.json");
        ASSERT_TRUE(run.until([&] { return run.idle(); })) << c.name;
        run.load("tile.json");
        EXPECT_EQ(run.record(0).Link, c.body) << c.name;  // stored as received, error page too
        run.tap();
        EXPECT_TRUE(run.log.has(LogLevel::Info, std::string("link is ") + c.body)) << c.name;
        EXPECT_EQ(run.opened(), c.opens ? std::vector<std::string>{c.body} : std::vector<std::string>{}) << c.name;
        EXPECT_TRUE(run.log.has(c.opens ? LogLevel::Info : LogLevel::Error, c.logged)) << c.name;
    }
}

TEST(CrossPromotionTest, ATapBeforeTheLinkArrivedOpensNothingAndALaterTapUsesTheLink) {
    PromoRun run;
    run.server.holdNext("p0/link.txt", 2);  // the manager's and the tile's own request
    run.load("manager.json");
    run.load("tile.json");
    ASSERT_TRUE(run.until([&] { return run.tileShown(); }));
    // With both requests at the server and unanswered, the tap surely falls before the link. The
    // tile is shown already, so its showing waits for the picture alone.
    ASSERT_TRUE(run.until([&] { return run.server.count("p0/link.txt") == 2; }));
    run.tap();
    EXPECT_TRUE(run.opened().empty());
    EXPECT_TRUE(run.log.has(LogLevel::Info, "has no link yet; nothing opened"));
    run.server.release("p0/link.txt");
    ASSERT_TRUE(run.until([&] { return run.idle(); }));
    run.tap();
    EXPECT_EQ(run.opened(), std::vector<std::string>{"https://store.example/p0"});
}

TEST(CrossPromotionTest, ATileWhoseNumberNamesNoPromotionStaysHidden) {
    PromoRun run;
    run.load("empty-manager.json");
    run.load("tile.json");
    run.t.frames(5);
    EXPECT_FALSE(run.tileShown());
    // The unknown number is counted as something missing and does not stop the game; "at least"
    // leaves room for other entries.
    EXPECT_GE(run.t.engine->missingCount(), 1u);
    run.tap();
    EXPECT_TRUE(run.opened().empty());
}

TEST(CrossPromotionTest, ThePickerActivatesTheFirstEntryAndDisableAdUiHidesItAfterEachShowing) {
    test::TestEngine t;
    t.engine->loader().setScenesFolder(std::string(PUPPY_SOURCE_CONTENT) + "/scenes");
    t.engine->scenes().loadFile(kScenes + "/picker.json");
    ASSERT_TRUE(t.engine->scenes().applyPending());
    t.frames(1);
    auto& picker = t.world().find("Picker")->get<CrossPromotion>();
    std::vector<SceneObject*> ads = picker.AdsArray;
    // The second round begins with the entry hidden again. It checks that the picker comes back to
    // the first entry and that a new showing gets its full second.
    for (int round = 0; round < 2; ++round) {
        // Three calls in a row would reach all three entries if each call moved on by one.
        for (int call = 0; call < 3; ++call) t.engine->callOperation(picker, "CallCrossPromoAd", OpArg{});
        EXPECT_TRUE(ads[0]->activeSelf()) << round;
        EXPECT_FALSE(ads[1]->activeSelf());
        EXPECT_FALSE(ads[2]->activeSelf());
        t.frames(54);  // 0.9 s
        EXPECT_TRUE(ads[0]->activeSelf()) << round;
        t.frames(6);   // 1.0 s
        EXPECT_FALSE(ads[0]->activeSelf()) << round;
    }
}

} // namespace
} // namespace pc
