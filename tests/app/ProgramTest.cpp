/*
 * Starts the built program as a separate process and judges it from outside: by its exit code, its
 * output, the JSON report and the files in its data folder. Each test works in a ScratchDir, so
 * runs of different tests share neither settings nor a lock. Tests of broken content copy the
 * whole content folder there, edit one JSON file and point --content at the copy, which leaves the
 * source tree as it is. The exit codes met are 0, 2, 3, 4 and 5, and the help test ties each to
 * its meaning.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <fstream>

#include "platform/app/DataFolderLock.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using test::runProgram;
using test::ScratchDir;

TEST(ProgramTest, UnknownOptionsAndBadValuesPrintUsageAndExit2) {
    ScratchDir s("cli");
    // Scene 99 and NoSuchScene are well formed and fail only because there is no such scene; they
    // still count as usage errors (2), not content errors (3). The two addresses at the end use
    // schemes other than http and https.
    for (const char* args : {"--bogus", "--frames -3", "--size 12", "--log-level loud", "--headless --scene 99",
                             "--headless --scene NoSuchScene", "--store-url file:///etc", "--promo-url ftp://127.0.0.1/"}) {
        auto r = runProgram(args, s.path);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(r.err.rfind("usage:", 0), 0u) << args << ": " << r.err;
    }
    auto help = runProgram("--help", s.path);
    EXPECT_EQ(help.code, 0);
    for (const char* opt : {"--headless", "--data-dir", "--content", "--scene", "--frames", "--seconds", "--seed", "--size",
                            "--script", "--report", "--log-level", "--offline", "--store-url", "--promo-url"})
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
}

// --version says the changelog's top entry; --help ends with the exit codes, each with its meaning.
TEST(ProgramTest, VersionIsTheChangelogsTopEntryAndHelpEndsWithTheExitCodes) {
    ScratchDir s("version");
    const std::string changelog = test::readFile(fs::path(PUPPY_SOURCE_CONTENT) / ".." / "packaging" / "changelog");
    // The version stands between " (" and ") ". In "puppy-care (1.2) x" open is 10 and close is
    // 15, so the text below starts at 12 and takes 15 - 10 - 2 = 3 characters, "1.2".
    const size_t open = changelog.find(" ("), close = changelog.find(") ");
    ASSERT_EQ(changelog.rfind("puppy-care (", 0), 0u) << changelog;
    // Also fails when " (" is missing, since npos is the largest size_t and not below anything.
    ASSERT_LT(open, close);
    auto version = runProgram("--version", s.path);
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "puppy-care " + changelog.substr(open + 2, close - open - 2) + "\n");
    EXPECT_EQ(version.err, "");

    auto help = runProgram("--help", s.path);
    EXPECT_EQ(help.code, 0);
    // The leading newline makes the heading start a line of its own. The searches below begin at
    // this position, so a matching text among the options does not count.
    const size_t codes = help.out.find("\nExit codes:\n");
    ASSERT_NE(codes, std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("--", codes), std::string::npos) << "the exit codes come after every option";
    for (const char* line : {"  0  done", "  1  internal error", "  2  usage", "  3  content error", "  4  a script line failed", "  5  the data folder is in use"})
        EXPECT_NE(help.out.find(line, codes), std::string::npos) << line;
}

// The default data folder follows the XDG rules: an absolute $XDG_DATA_HOME, else ~/.local/share;
// a relative $XDG_DATA_HOME is ignored rather than taken from wherever the game was started.
TEST(ProgramTest, TheDefaultDataFolderIgnoresARelativeXdgDataHome) {
    ScratchDir s("xdg");
    // The process id keeps the name apart from folders that other runs may have left.
    const std::string relative = "xdg-relative-" + std::to_string(::getpid());
    // env -C starts the program in the scratch folder, so a relative value that was followed after
    // all would show up as a folder right there, where the check below looks for it. The log file
    // serves as the sign of which folder was chosen.
    auto r = runProgram("--headless --frames 2", s.path, "env -C '" + s.str() + "' HOME='" + s.str() + "/home' XDG_DATA_HOME=" + relative);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(s.path / "home/.local/share/puppy-care/puppy-care.log"));
    EXPECT_FALSE(fs::exists(s.path / relative));

    // HOME stays set, so this also shows that an absolute XDG_DATA_HOME goes before it.
    r = runProgram("--headless --frames 2", s.path, "env HOME='" + s.str() + "/home' XDG_DATA_HOME='" + s.str() + "/xdg'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(s.path / "xdg/puppy-care/puppy-care.log"));
}

TEST(ProgramTest, HeadlessRunWritesTheReport) {
    ScratchDir s("run");
    auto r = runProgram("--headless --data-dir '" + s.str() + "/d' --scene 0 --frames 60 --report '" + s.str() + "/r.json'", s.path);
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = nlohmann::json::parse(test::readFile(s.path / "r.json"));
    EXPECT_EQ(j["scenes"], nlohmann::json::array({0}));
    EXPECT_EQ(j["frames"], 60);
    // Sixty steps of a sixtieth of a second add up to 1.0 only within rounding, hence the
    // tolerance.
    EXPECT_NEAR(j["gameSeconds"].get<double>(), 1.0, 1e-3);
    EXPECT_EQ(j["result"], "done");
    for (const char* k : {"settings", "log", "missing", "objects"}) EXPECT_TRUE(j.contains(k)) << k;
    EXPECT_EQ(j["openedUrls"], nlohmann::json::array());
    EXPECT_TRUE(fs::exists(s.path / "d" / "puppy-care.log"));
    // One scene, its first frame not counted: 59 frames of work, in order p50 <= p99 <= max.
    ASSERT_TRUE(j["frameMs"].is_object());
    ASSERT_EQ(j["frameMs"].size(), 1u) << j["frameMs"];
    // The timings are keyed by scene index, written as text because JSON keys are strings.
    const auto& f = j["frameMs"]["0"];
    EXPECT_EQ(f["frames"], 59);
    EXPECT_GT(f["p50"].get<double>(), 0);
    EXPECT_LE(f["p50"].get<double>(), f["p99"].get<double>());
    EXPECT_LE(f["p99"].get<double>(), f["max"].get<double>());
}

TEST(ProgramTest, ABrokenSceneFileStopsTheGameWithExit3NamingFileObjectAndField) {
    ScratchDir s("broken");
    fs::copy(PUPPY_SOURCE_CONTENT, s.path / "content", fs::copy_options::recursive);
    const auto file = s.path / "content" / "scenes" / "00-main-menu.json";
    auto j = nlohmann::json::parse(test::readFile(file));
    // Adds a misspelt field beside the existing ones. Nothing the scene needs is missing, so only
    // a loader that refuses unknown names notices it.
    j["objects"][0]["components"][0]["orthographicSise"] = 5;
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the program starts.
    std::ofstream(file) << j.dump();
    auto r = runProgram("--headless --frames 1 --data-dir '" + s.str() + "/d' --content '" + s.str() + "/content'", s.path);
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("00-main-menu.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("object 'Main Camera'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("unknown field 'orthographicSise'"), std::string::npos) << r.err;
}

// A component a class finds at run time, left out of the scene data: the start-up check names
// file, object and component (exit 3) before anything is played.
TEST(ProgramTest, AComponentAClassNeedsIsCheckedAtStartUp) {
    // Removes the first component of `type` from the object `at` picks in `file`.
    auto removeComponent = [](const fs::path& file, const std::function<nlohmann::json&(nlohmann::json&)>& at, const char* type) {
        // comps refers into j, so the erase changes j itself and the dump writes the result.
        // Returning right after the erase means the shifted indexes are not used again. If no
        // component has the type, the file stays untouched and false stops the test.
        auto j = nlohmann::json::parse(test::readFile(file));
        auto& comps = at(j)["components"];
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i]["type"] == type) {
                comps.erase(i);
                std::ofstream(file) << j.dump();
                return true;
            }
        return false;
    };
    struct Case { const char* name; const char* file; std::function<nlohmann::json&(nlohmann::json&)> at; const char* type; const char* says; };
    // The lambdas spell out their reference return type because they would otherwise return a
    // copy, and the erase would not reach the document that is written back.
    const Case cases[] = {
        {"a face without its sprite", "13-matching.json", [](nlohmann::json& j) -> nlohmann::json& { return j["objects"][2]["children"][0]; },
         "SpriteRenderer", "object 'Card1', component 'Check': the class uses a SpriteRenderer on \"Card1/Face\""},
        {"cards without their collider", "prefabs/card.json", [](nlohmann::json& j) -> nlohmann::json& { return j; },
         "BoxCollider2D", "the class uses a BoxCollider2D on \"Card1\" (the card)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir s("component-needs");
        fs::copy(PUPPY_SOURCE_CONTENT, s.path / "content", fs::copy_options::recursive);
        ASSERT_TRUE(removeComponent(s.path / "content" / "scenes" / c.file, c.at, c.type));
        // No --scene is given and only one frame runs, so the check has to cover scenes that are
        // not being played.
        auto r = runProgram("--headless --frames 1 --data-dir '" + s.str() + "/d' --content '" + s.str() + "/content'", s.path);
        EXPECT_EQ(r.code, 3) << r.err;
        // The second case edits prefabs/card.json, yet the message has to name the scene that uses
        // the cards.
        EXPECT_NE(r.err.find("13-matching.json"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// A build-order entry whose file is missing or is no scene: the message names the build order
// and the entry, not only the file it tried.
TEST(ProgramTest, ABuildOrderEntryNamingAMissingOrWrongFileIsNamedInTheMessage) {
    for (const char* named : {"03-nope.json", "prefabs/card.json"}) {
        SCOPED_TRACE(named);
        ScratchDir s("build-order-entry");
        fs::copy(PUPPY_SOURCE_CONTENT, s.path / "content", fs::copy_options::recursive);
        const auto file = s.path / "content" / "scenes" / "build-order.json";
        auto j = nlohmann::json::parse(test::readFile(file));
        // Stops here if the build order has changed, rather than spoiling some other entry and
        // failing later on the message.
        ASSERT_EQ(j[3]["name"], "Spa");
        j[3]["file"] = named;
        std::ofstream(file) << j.dump();
        auto r = runProgram("--headless --frames 1 --data-dir '" + s.str() + "/d' --content '" + s.str() + "/content'", s.path);
        EXPECT_EQ(r.code, 3) << r.err;
        EXPECT_NE(r.err.find("build-order.json: entry 3 \"Spa\" (file \"" + std::string(named) + "\"): "), std::string::npos) << r.err;
    }
}

TEST(ProgramTest, DamagedSettingsAreKeptAsideAndTheGameGoesOn) {
    ScratchDir s("damaged");
    fs::create_directories(s.path / "d");
    // The text breaks off inside a name, as after an interrupted write, and so is not valid JSON.
    std::ofstream(s.path / "d" / "settings.json") << "{\"Button1\": 1, \"Butt";
    auto r = runProgram("--headless --frames 5 --data-dir '" + s.str() + "/d'", s.path);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("[error]"), std::string::npos);
    int kept = 0;
    // Only the beginning of the kept file's name is fixed for this test, so the folder is searched
    // by prefix. The content has to match byte for byte, including the broken end.
    for (auto& e : fs::directory_iterator(s.path / "d"))
        if (e.path().filename().string().rfind("settings.json.damaged-", 0) == 0) {
            ++kept;
            EXPECT_EQ(test::readFile(e.path()), "{\"Button1\": 1, \"Butt");
        }
    EXPECT_EQ(kept, 1);
}

TEST(ProgramTest, ASecondCopyOnTheSameDataFolderIsRefusedWithExit5) {
    ScratchDir s("locked");
    DataFolderLock lock;
    std::string error;
    // The test process plays the first copy: it holds the lock itself, and lock has to stay alive
    // until runProgram returns.
    ASSERT_TRUE(lock.acquire(s.str(), error)) << error;
    // The scratch folder itself is the data folder here, so the captured output goes to a folder
    // inside it.
    auto r = runProgram("--headless --frames 1 --data-dir '" + s.str() + "'", s.path / "out");
    EXPECT_EQ(r.code, 5);
    EXPECT_NE(r.err.find("another copy"), std::string::npos) << r.err;
}

TEST(ProgramTest, AFailingScriptLineEndsTheRunWithExit4) {
    ScratchDir s("script");
    std::ofstream(s.path / "s.txt") << "# a comment\nwait 0.1\n? tap Nothing\ntap \"No Such Thing\"\nwait 1\n";
    auto r = runProgram("--headless --data-dir '" + s.str() + "/d' --script '" + s.str() + "/s.txt' --report '" + s.str() + "/r.json'",
                        s.path);
    EXPECT_EQ(r.code, 4);
    auto j = nlohmann::json::parse(test::readFile(s.path / "r.json"));
    EXPECT_EQ(j["result"], "script-failed");
    EXPECT_NE(j["message"].get<std::string>().find("line 4:"), std::string::npos) << j["message"];
}

} // namespace
} // namespace pc
