#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include <nlohmann/json.hpp>

#include "platform/data/SceneCheckStamp.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using test::runProgram;
using test::ScratchDir;

// The content copied into a scratch folder and an art cache of its own there.
struct CheckedContent {
    ScratchDir s{"startup-check"};
    CheckedContent() { fs::copy(PUPPY_SOURCE_CONTENT, s.path / "content", fs::copy_options::recursive); }
    test::RunResult run(const std::string& data) {
        return runProgram("--headless --frames 1 --offline --mute --log-level debug --data-dir '" + s.str() + "/" + data + "' --content '" +
                              s.str() + "/content'",
                          s.path / data, "env PUPPY_ART_CACHE='" + s.str() + "/cache'");
    }
    static bool skipped(const test::RunResult& r) { return r.err.find("scene check skipped") != std::string::npos; }
};

TEST(StartupCheckTest, AGoodRunRecordsTheCheckAndASceneChangedAfterItIsCheckedAgain) {
    CheckedContent c;
    auto r = c.run("d1");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(CheckedContent::skipped(r)) << r.err;
    EXPECT_TRUE(fs::exists(SceneCheckStamp::inFolder(c.s.str() + "/cache", c.s.str() + "/content/scenes/build-order.json")));

    r = c.run("d2");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(CheckedContent::skipped(r)) << r.err;

    // A scene that is not the start scene, broken after the record was written.
    const auto file = c.s.path / "content" / "scenes" / "09-dress-up.json";
    ASSERT_TRUE(fs::exists(file));
    auto j = nlohmann::json::parse(test::readFile(file));
    j["objects"][0]["components"][0]["orthographicSise"] = 5;
    std::ofstream(file, std::ios::trunc) << j.dump();
    r = c.run("d3");
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("09-dress-up.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("unknown field 'orthographicSise'"), std::string::npos) << r.err;
    // Still broken: the failed check recorded nothing.
    r = c.run("d4");
    EXPECT_EQ(r.code, 3) << r.err;
}

TEST(StartupCheckTest, TwoCopiesSharingOneCacheBothStartAndLeaveARecordThatHolds) {
    CheckedContent c;
    auto a = std::async(std::launch::async, [&] { return c.run("a"); });
    auto b = std::async(std::launch::async, [&] { return c.run("b"); });
    const auto ra = a.get(), rb = b.get();
    EXPECT_EQ(ra.code, 0) << ra.err;
    EXPECT_EQ(rb.code, 0) << rb.err;
    const auto r = c.run("c");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(CheckedContent::skipped(r)) << r.err;
    for (auto& e : fs::directory_iterator(c.s.path / "cache"))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

} // namespace
} // namespace pc
