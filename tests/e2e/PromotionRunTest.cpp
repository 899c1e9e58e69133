#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/backend/sdl/SdlImageDecoder.h"
#include "support/LocalHttpServer.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

using nlohmann::json;
using test::ScratchDir;

const std::string kPicture = std::string(PUPPY_TEST_FIXTURES) + "/promotion/picture.png";

// The promotion the shipped main menu names, served at --promo-url. The picture, which shows
// the tile, is sent only after the link, so a tap on the shown tile always finds its link.
void servePromotion(test::LocalHttpServer& server, const std::string& link) {
    server.holdUntilSent("promo/1/picture.png", "promo/1/link.txt");
    server.serve("promo/1/picture.png", {200, test::readFile(kPicture), "image/png"});
    server.serve("promo/1/link.txt", {200, link});
    server.serve("promo/1/status.txt", {200, "on"});
}

// The parents' gate is switched off, as a parent may choose, so a tap opens the link at once.
test::RunResult play(const ScratchDir& s, const test::LocalHttpServer& server, const std::string& script, const std::string& extra = "") {
    std::ofstream(s.path / "script.txt") << script;
    std::filesystem::create_directories(s.path / "d");
    std::ofstream(s.path / "d" / "settings.json") << R"({"ParentsGate": 0})";
    return test::runProgram("--headless --data-dir '" + s.str() + "/d' --promo-url '" + server.base() + "' --script '" + s.str() +
                                "/script.txt' --report '" + s.str() + "/r.json' " + extra,
                            s.path);
}

// Gives the rectangle of the first object with this name, or a null value if there is none, so
// callers check is_array() before indexing. The report must hold "objects", as a const json cannot
// add a missing key.
json objectRect(const json& report, const std::string& name) {
    for (auto& o : report["objects"])
        if (o["name"] == name) return o["rect"];
    return json();
}

TEST(PromotionRunTest, TheMenuTileShowsTheDownloadedPictureAndATapOpensTheFetchedLink) {
    test::LocalHttpServer server;
    servePromotion(server, "https://store.example/store/apps/details?id=com.example.kittens");
    ScratchDir s("promo-tile");
    auto r = play(s, server, "until PromoFrame 10\ntap PromoTile\nwait 0.2\n", "--screenshot '" + s.str() + "/shot.png'");
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = json::parse(test::readFile(s.path / "r.json"));
    EXPECT_EQ(j["openedUrls"], json::array({"https://store.example/store/apps/details?id=com.example.kittens"}));
    EXPECT_EQ(j["log"]["error"], 0) << r.err;
    EXPECT_EQ(server.count("promo/1/status.txt"), 1);

    // The tile's part of the frame is the downloaded picture, pixel for pixel at its centre.
    const json rect = objectRect(j, "PromoTile");
    ASSERT_TRUE(rect.is_array()) << j["objects"].dump();
    std::vector<uint8_t> shot, picture;
    ASSERT_TRUE(SdlImageDecoder().decodeFile(s.str() + "/shot.png", 1920, 1280, shot));
    ASSERT_TRUE(SdlImageDecoder().decodeFile(kPicture, 240, 240, picture));
    ASSERT_NEAR(rect[2].get<double>(), 240, 1);
    for (auto [px, py] : {std::pair{120, 120}, std::pair{60, 200}, std::pair{97, 140}}) {
        const int sx = int(rect[0].get<double>()) + px, sy = int(rect[1].get<double>()) + py;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(shot[(size_t(sy) * 1920 + size_t(sx)) * 4 + size_t(c)], picture[(size_t(py) * 240 + size_t(px)) * 4 + size_t(c)], 8)
                << "pixel " << px << "," << py << " channel " << c;
    }
}

TEST(PromotionRunTest, AFetchedLinkThatIsNoWebAddressIsNotOpenedAndTheLogSaysWhy) {
    test::LocalHttpServer server;
    servePromotion(server, "file:///etc/passwd");
    ScratchDir s("promo-file");
    auto r = play(s, server, "until PromoFrame 10\ntap PromoTile\nwait 0.2\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = json::parse(test::readFile(s.path / "r.json"));
    // The tile still appears and takes the tap, and the run still exits with 0; only the opening
    // is refused.
    EXPECT_EQ(j["openedUrls"], json::array());
    EXPECT_NE(r.err.find("refused to open a non-web address: file:///etc/passwd"), std::string::npos) << r.err;
}

// Link texts as servers send them: a final newline is no part of the address, and a CR LF
// inside one is refused and written into the log as text, so it forges no line of its own.
TEST(PromotionRunTest, ALinkEndingInANewlineOpensAndACrLfInOneForgesNoLogLine) {
    struct Case { const char* name; std::string link; json opened; };
    const Case cases[] = {
        {"newline", "https://store.example/puzzle\n", json::array({"https://store.example/puzzle"})},
        {"CR LF and spaces", "  https://store.example/puzzle\r\n\r\n", json::array({"https://store.example/puzzle"})},
        {"forged line", "https://store.example/a\r\n[error] forged\x1b[2J", json::array()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LocalHttpServer server;
        servePromotion(server, c.link);
        ScratchDir s("promo-link-text");
        auto r = play(s, server, "until PromoFrame 10\ntap PromoTile\nwait 0.2\n");
        ASSERT_EQ(r.code, 0) << r.err;
        auto j = json::parse(test::readFile(s.path / "r.json"));
        EXPECT_EQ(j["openedUrls"], c.opened);
        for (const std::string& log : {r.err, test::readFile(s.path / "d" / "puppy-care.log")}) {
            EXPECT_EQ(log.find("\n[error] forged"), std::string::npos) << log;
            EXPECT_EQ(log.find('\r'), std::string::npos);
            EXPECT_EQ(log.find('\x1b'), std::string::npos);
        }
        if (c.opened.empty()) EXPECT_NE(r.err.find("a\\x0d\\x0a[error] forged\\x1b[2J"), std::string::npos) << r.err;
    }
}

TEST(PromotionRunTest, HoldingTheBackKeyOffersToQuitAndYesEndsTheProgram) {
    test::LocalHttpServer server;
    ScratchDir s("exit-yes");
    // Nothing is served here, so the exit question has to work without a promotion.
    auto r = play(s, server, "until PlayBtn\nhold-back 0.3\nuntil ExitYesBtn 1\ntap ExitYesBtn\nwait 1\n");
    EXPECT_EQ(r.code, 0) << r.err;
    auto j = json::parse(test::readFile(s.path / "r.json"));
    // "quit" shows that the yes button ended the run, not the end of the script.
    EXPECT_EQ(j["result"], "quit");
    EXPECT_EQ(j["scenes"], json::array({0}));
    EXPECT_NE(r.err.find("Exit Button Pressed"), std::string::npos) << r.err;
}

} // namespace
} // namespace pc
