// The engine's layers as its includes show them. Every folder of src/platform belongs to one
// layer and includes only its own layer and those below; below the composition root nothing
// names the Engine type. A change that reaches the wrong way fails here with file, line and
// the offending line.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace pc {
namespace {

namespace fs = std::filesystem;

// Lowest first: a folder may include its own layer and the layers below it.
const std::vector<std::vector<std::string>> kLayers = {
    {"core"},
    {"scene", "time", "tween", "input"},
    {"data"},
    {"physics", "render", "ui", "audio", "anim"},
    {"app", "net", "ads"},
    {"engine"},
    {"backend"},
};

struct Rule {
    std::string what;
    std::vector<std::string> folders;       // under the source tree
    std::string forbidden;                  // a regular expression matched against every line
    std::string example;                    // a line it must match (a rule matching nothing passes for ever)
    std::vector<std::string> exceptUnder;   // folders the rule does not look into
};

void PrintTo(const Rule& r, std::ostream* os) { *os << r.what; }

std::string joined(const std::vector<std::string>& names, const char* sep) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : sep) + n;
    return s;
}

// One rule a layer: its folders include nothing of the layers above it.
std::vector<Rule> layerRules() {
    std::vector<Rule> rules;
    for (size_t i = 0; i + 1 < kLayers.size(); ++i) {
        std::vector<std::string> folders, above;
        for (const auto& f : kLayers[i]) folders.push_back("src/platform/" + f);
        for (size_t j = i + 1; j < kLayers.size(); ++j) above.insert(above.end(), kLayers[j].begin(), kLayers[j].end());
        const bool one = kLayers[i].size() == 1;
        rules.push_back({joined(kLayers[i], " ") + (one ? " includes nothing above it" : " include nothing above them"), folders,
                         R"(#include\s+"platform/()" + joined(above, "|") + ")/",
                         "#include \"platform/" + above.back() + "/Thing.h\""});
    }
    return rules;
}

std::vector<Rule> allRules() {
    std::vector<Rule> rules = layerRules();
    rules.push_back({"below the engine root nothing names the Engine type", {"src/platform"},
                     R"((class|struct)\s+Engine\s*;|\bEngine\s*[&*>]|\bEngine::)", "    Engine& engine() const;",
                     {"src/platform/engine", "src/platform/backend"}});
    rules.push_back({"the ad layer does not know the game flow", {"src/ads"}, R"(#include\s+"flow/)", R"(#include "flow/parents/ParentsGate.h")"});
    rules.push_back({"only the backend includes SDL or libcurl", {"src"}, R"(#include\s+<(SDL2/|curl/))", "#include <curl/curl.h>",
                     {"src/platform/backend"}});
    rules.push_back({"Box2D and JSON stay behind the engine layer", {"src"}, R"(#include\s+<(box2d/|nlohmann/))",
                     "#include <nlohmann/json.hpp>", {"src/platform"}});
    return rules;
}

// Every line of the rule's folders under `root` that matches, as "file:line: text".
std::vector<std::string> breaches(const Rule& rule, const fs::path& root) {
    const std::regex forbidden(rule.forbidden);
    std::vector<std::string> found;
    for (const auto& folder : rule.folders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            bool excepted = false;
            for (const auto& skip : rule.exceptUnder) excepted = excepted || rel.rfind(skip + "/", 0) == 0;
            if (excepted) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                if (std::regex_search(line, forbidden)) found.push_back(rel + ":" + std::to_string(n) + ": " + line);
        }
    }
    return found;
}

fs::path sourceTree() { return fs::path(PUPPY_SOURCE_CONTENT).parent_path(); }

class Layers : public ::testing::TestWithParam<Rule> {};

TEST_P(Layers, HoldInEverySourceFile) {
    const Rule& rule = GetParam();
    ASSERT_TRUE(std::regex_search(rule.example, std::regex(rule.forbidden))) << rule.example;
    for (const auto& folder : rule.folders) ASSERT_TRUE(fs::is_directory(sourceTree() / folder)) << folder;
    const auto found = breaches(rule, sourceTree());
    EXPECT_TRUE(found.empty()) << rule.what << ":\n  " << joined(found, "\n  ");
}

INSTANTIATE_TEST_SUITE_P(Rules, Layers, ::testing::ValuesIn(allRules()), [](const auto& info) {
    std::string name;
    bool up = true;
    for (char c : info.param.what) {
        const auto ch = static_cast<unsigned char>(c);
        if (!std::isalnum(ch)) {
            up = true;
            continue;
        }
        name += up ? char(std::toupper(ch)) : char(ch);
        up = false;
    }
    return name;
});

// A new folder of the engine layer must be given its place, or no rule would look into it.
TEST(Layers, EveryEngineFolderHasItsLayer) {
    std::set<std::string> placed;
    for (const auto& layer : kLayers) placed.insert(layer.begin(), layer.end());
    for (const auto& entry : fs::directory_iterator(sourceTree() / "src/platform"))
        if (entry.is_directory()) EXPECT_TRUE(placed.count(entry.path().filename().string())) << entry.path().filename() << " is in no layer";
}

// The rules themselves: a small tree with one upward include a layer and one forward
// declaration of the root; each is reported once, by the rule it breaks, with file and line.
class LayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("puppy-layers-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        for (const auto& layer : kLayers)
            for (const auto& f : layer) fs::create_directories(root_ / "src/platform" / f);
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    // rule -> what it found
    std::vector<std::pair<std::string, std::vector<std::string>>> report() {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        for (const auto& rule : allRules())
            if (auto found = breaches(rule, root_); !found.empty()) out.push_back({rule.what, found});
        return out;
    }
    fs::path root_;
};

TEST_F(LayerFixture, AnUpwardIncludeIsNamedByItsLayersRuleWithFileAndLine) {
    struct Case {
        const char* file;
        const char* include;
        const char* rule;
    };
    const Case cases[] = {
        {"src/platform/core/Log.cpp", "#include \"platform/scene/World.h\"", "core includes nothing above it"},
        {"src/platform/time/Clock.h", "#include \"platform/data/Registry.h\"", "scene time tween input include nothing above them"},
        {"src/platform/data/Assets.cpp", "#include \"platform/app/Language.h\"", "data includes nothing above it"},
        {"src/platform/render/Camera.cpp", "#include \"platform/app/Screen.h\"", "physics render ui audio anim include nothing above them"},
        {"src/platform/ads/AdOverlay.cpp", "#include  \"platform/engine/Engine.h\"", "app net ads include nothing above them"},
        {"src/platform/engine/Engine.cpp", "#include \"platform/backend/sdl/SdlHost.h\"", "engine includes nothing above it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, std::string("#pragma once\n") + c.include + "\n#include \"platform/core/Vec.h\"\n");
        const auto found = report();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].first, c.rule);
        EXPECT_EQ(found[0].second, std::vector<std::string>{std::string(c.file) + ":2: " + c.include});
        fs::remove(root_ / c.file);
    }
}

TEST_F(LayerFixture, IncludesOfTheSameLayerOrBelowAndTheRootsOwnNamesPass) {
    write("src/platform/ui/Canvas.cpp", "#include \"platform/render/Camera.h\"\n#include \"platform/data/Assets.h\"\n#include \"platform/core/Vec.h\"\n");
    write("src/platform/scene/Component.h", "// Engine services, for scripts\nclass World;\n");
    write("src/platform/engine/Engine.h", "class Engine;\nEngine& root();\n#include \"platform/ads/AdNetworks.h\"\n");
    write("src/platform/backend/sdl/SdlHost.cpp", "#include <SDL2/SDL.h>\nvoid open(Engine& engine);\n");
    EXPECT_TRUE(report().empty());
}

TEST_F(LayerFixture, NamingTheRootBelowItIsReported) {
    for (const char* line : {"class Engine;", "    explicit AdOverlay(Engine& engine);", "const Engine* e = nullptr;", "Engine::kFixedStep",
                             "    return service<Engine>();", "std::unique_ptr<Engine> root_;"}) {
        SCOPED_TRACE(line);
        write("src/platform/physics/PhysicsWorld.h", std::string(line) + "\n");
        const auto found = report();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].first, "below the engine root nothing names the Engine type");
        EXPECT_EQ(found[0].second, std::vector<std::string>{std::string("src/platform/physics/PhysicsWorld.h:1: ") + line});
    }
}

} // namespace
} // namespace pc
