// The engine's layers as its includes show them: each rule names the folders whose files may
// not include a pattern, so a change that reaches the wrong way fails here with file and line.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace pc {
namespace {

namespace fs = std::filesystem;

struct Rule {
    const char* what;
    std::vector<const char*> folders;   // under the source tree
    const char* forbidden;              // a regular expression matched against #include lines
    const char* example;                // a line it must match (a rule matching nothing passes for ever)
    const char* exceptUnder = nullptr;  // a folder the rule does not look into
};

void PrintTo(const Rule& r, std::ostream* os) { *os << r.what; }

const Rule kRules[] = {
    {"the scene layer includes nothing above it", {"src/platform/scene", "src/platform/time", "src/platform/tween", "src/platform/input"},
     R"(#include\s+"platform/(data|net|ads|audio|app|engine|backend)/)", R"(#include "platform/data/Registry.h")"},
    {"the ad layer does not know the game flow", {"src/ads"}, R"(#include\s+"flow/)", R"(#include "flow/parents/ParentsGate.h")"},
    {"only the backend includes the backend", {"src/platform"}, R"(#include\s+"platform/backend/)",
     R"(#include "platform/backend/sdl/SdlImageDecoder.h")", "src/platform/backend"},
    {"only the backend includes SDL or libcurl", {"src"}, R"(#include\s+<(SDL2/|curl/))", "#include <curl/curl.h>", "src/platform/backend"},
    {"Box2D and JSON stay behind the engine layer", {"src"}, R"(#include\s+<(box2d/|nlohmann/))", "#include <nlohmann/json.hpp>",
     "src/platform"},
};

std::vector<std::string> breaches(const Rule& rule) {
    const fs::path root = fs::path(PUPPY_SOURCE_CONTENT).parent_path();
    const std::regex forbidden(rule.forbidden);
    std::vector<std::string> found;
    for (const char* folder : rule.folders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string rel = fs::relative(entry.path(), root).string();
            if (rule.exceptUnder && rel.rfind(std::string(rule.exceptUnder) + "/", 0) == 0) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                if (std::regex_search(line, forbidden)) found.push_back(rel + ":" + std::to_string(n) + ": " + line);
        }
    return found;
}

class Layers : public ::testing::TestWithParam<Rule> {};

TEST_P(Layers, HoldInEverySourceFile) {
    ASSERT_TRUE(std::regex_search(std::string(GetParam().example), std::regex(GetParam().forbidden))) << GetParam().example;
    const auto found = breaches(GetParam());
    std::string list;
    for (auto& f : found) list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << GetParam().what << ":" << list;
}

INSTANTIATE_TEST_SUITE_P(Rules, Layers, ::testing::ValuesIn(kRules), [](const auto& info) {
    std::string name;
    bool up = true;
    for (const char* c = info.param.what; *c; ++c) {
        const auto ch = static_cast<unsigned char>(*c);
        if (!std::isalnum(ch)) {
            up = true;
            continue;
        }
        name += up ? char(std::toupper(ch)) : char(ch);
        up = false;
    }
    return name;
});

} // namespace
} // namespace pc
