#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <stdexcept>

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
    test::RunResult record(const std::string& file) {
        return runProgram("--headless --offline --mute --data-dir '" + s.str() + "/build' --content '" + s.str() + "/content' --record-scene-check '" +
                              file + "'",
                          s.path / "build");
    }
    // A scene that is not the start scene, broken by a misspelt field.
    void breakDressUp() {
        const auto file = s.path / "content" / "scenes" / "09-dress-up.json";
        ASSERT_TRUE(fs::exists(file));
        auto j = nlohmann::json::parse(test::readFile(file));
        j["objects"][0]["components"][0]["orthographicSise"] = 5;
        std::ofstream(file, std::ios::trunc) << j.dump();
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

    // Broken after the record was written.
    c.breakDressUp();
    r = c.run("d3");
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("09-dress-up.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("unknown field 'orthographicSise'"), std::string::npos) << r.err;
    // Still broken: the failed check recorded nothing.
    r = c.run("d4");
    EXPECT_EQ(r.code, 3) << r.err;
}

// The build's record of the content it checked, beside the content folder: the first start on a
// machine (an empty art cache) skips the check, and a scene changed after the record is checked.
TEST(StartupCheckTest, TheBuildsRecordSkipsAFirstStartUntilASceneChanges) {
    CheckedContent c;
    const std::string record = c.s.str() + "/scenes-checked";
    auto r = c.record(record);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(fs::exists(record));
    EXPECT_FALSE(fs::exists(c.s.path / "cache")) << "recording writes nothing into the art cache";

    r = c.run("d1");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("scene check skipped: the content is as the build checked it"), std::string::npos) << r.err;

    c.breakDressUp();
    r = c.run("d2");
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("unknown field 'orthographicSise'"), std::string::npos) << r.err;

    // Recording a broken content fails and leaves no record that holds.
    r = c.record(record);
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(c.run("d3").code, 3);
}

// The record the build made beside the program holds for the program as built: its first start
// with a new art cache checks nothing.
TEST(StartupCheckTest, TheProgramAsBuiltStartsFirstWithoutTheCheck) {
    ScratchDir s{"startup-built"};
    const auto r = runProgram("--headless --frames 1 --offline --mute --log-level debug --data-dir '" + s.str() + "/d'", s.path,
                              "env PUPPY_ART_CACHE='" + s.str() + "/cache'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("scene check skipped: the content is as the build checked it"), std::string::npos) << r.err;
}

// Every scene the game can load is looked for in the build order at start-up: the selection
// buttons' scenes, the loading screen, the next scenes the activities name, a mini game added by
// name, a button's scene number in scene data. A missing one is a content error that names the
// index and the entry whose scene loads it, never a child waiting on the loading screen.
TEST(StartupCheckTest, EveryIndexTheGameCanLoadIsInTheBuildOrder) {
    using Edit = std::function<void(nlohmann::json& order, const fs::path& scenes)>;
    auto entry = [](nlohmann::json& order, int index) -> nlohmann::json& {
        for (auto& e : order)
            if (e["index"] == index) return e;
        throw std::runtime_error("no entry " + std::to_string(index));
    };
    auto editScene = [](const fs::path& file, const std::function<void(std::string&)>& change) {
        std::string text = test::readFile(file);
        change(text);
        std::ofstream(file, std::ios::trunc) << text;
    };
    struct Case { const char* name; Edit edit; std::vector<std::string> told; };
    const Case cases[] = {
        {"the bath's index changed to 99",
         [&](nlohmann::json& o, const fs::path&) { entry(o, 2)["index"] = 99; },
         {"entry 1 \"Selection\"", "loads scene 2, which the build order lacks"}},
        {"the loading screen deleted",
         [&](nlohmann::json& o, const fs::path&) { o.erase(o.begin() + 14); },
         {"entry 0 \"Main Menu\"", "entry 2 \"Bath\"", "loads scene 14, which the build order lacks"}},
        {"the nail care after the spa deleted",
         [&](nlohmann::json& o, const fs::path&) { o.erase(o.begin() + 4); },
         {"entry 3 \"Spa\"", "loads scene 4, which the build order lacks"}},
        {"a mini game of the rotation missing",
         [&](nlohmann::json& o, const fs::path&) { entry(o, 11)["index"] = 16; },
         {"entry 1 \"Selection\"", "loads scene 11, which the build order lacks"}},
        {"the matching game renamed",
         [&](nlohmann::json& o, const fs::path&) { entry(o, 13)["name"] = "Matching"; },
         {"entry 13 \"Matching\"", "loads the scene named \"Mini Game 3\", which the build order lacks"}},
        {"a selection button's number out of range",
         [&](nlohmann::json&, const fs::path& scenes) {
             editScene(scenes / "01-selection.json", [](std::string& t) {
                 const auto at = t.find("\"arg\": 1");
                 ASSERT_NE(at, std::string::npos);
                 t.replace(at, 8, "\"arg\": 7");
             });
         },
         {"entry 1 \"Selection\"", "buttonChoice 7 leads to no scene"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckedContent content;
        const fs::path scenes = content.s.path / "content" / "scenes";
        auto order = nlohmann::json::parse(test::readFile(scenes / "build-order.json"));
        c.edit(order, scenes);
        std::ofstream(scenes / "build-order.json", std::ios::trunc) << order.dump(1);
        const auto r = content.run("d");
        EXPECT_EQ(r.code, 3) << r.err;
        for (const std::string& told : c.told) EXPECT_NE(r.err.find(told), std::string::npos) << told << "\n" << r.err;
    }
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
