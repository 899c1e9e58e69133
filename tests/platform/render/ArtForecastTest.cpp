#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/data/Assets.h"
#include "platform/render/ArtForecast.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "support/TestEngine.h"

namespace pc {
namespace {

// A script holding pictures it may show later; its creation would mean the forecast woke it.
class Wardrobe : public Behaviour {
public:
    std::vector<Sprite> Looks;
    static inline int created = 0;
    void onCreate() override { ++created; }
    static void describe(ClassInfo<Wardrobe>& c) { c.field("Looks", &Wardrobe::Looks); }
};

// What the scene draws later, each at a size its data says (128 view pixels a world unit on
// a 1920x1280 screen with a camera of size 5; UI in reference pixels, 1:1 at 1920 wide).
const char* kNext = R"({"name": "Next", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5, "aspect": 1.5}]},
  {"name": "Hidden", "active": false, "scale": [2, 2, 1],
   "components": [{"type": "SpriteRenderer", "sprite": "art/green.svg", "enabled": false}]},
  {"name": "PopIn", "scale": [0, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "art/red.svg"}]},
  {"name": "Grower", "position": [30, 0, 0],
   "components": [{"type": "SpriteRenderer", "sprite": "art/green.svg"}, {"type": "Animator", "clip": "anim/grow.json"}],
   "children": [{"name": "Face", "scale": [0.5, 0.5, 1], "components": [{"type": "SpriteRenderer", "sprite": "art/red.svg"}]}]},
  {"name": "Closet", "components": [{"type": "Wardrobe", "Looks": ["art/white.svg"]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "renderMode": "screen"}],
   "children": [{"name": "Bar", "components": [{"type": "RectTransform", "size": [300, 60]},
     {"type": "Image", "imageType": "filled", "fillAmount": 0, "sprite": "art/two-tone.svg", "color": [1, 1, 1, 0]}]}]}
]})";

const char* kGrow = R"({"states": [{"name": "grow", "length": 1, "loop": false, "tracks": [
  {"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [5, 5, 1]], [1, [3, 3, 1]]]},
  {"path": "Face", "property": "sprite", "keys": [[0, "art/red.svg"], [0.5, "art/two-tone.svg"]]}]}]})";

class ArtForecastTest : public ::testing::Test {
protected:
    void SetUp() override {
        Wardrobe::created = 0;
        t.registry.add<Wardrobe>("Wardrobe");
        root = std::filesystem::temp_directory_path() / ("forecast-" + std::to_string(::getpid()));
        for (const char* d : {"art", "anim", "scenes"}) std::filesystem::create_directories(root / d);
        for (const char* a : {"green.svg", "red.svg", "white.svg", "two-tone.svg"})
            std::filesystem::copy_file(std::string(PUPPY_TEST_FIXTURES) + "/render/art/" + a, root / "art" / a,
                                       std::filesystem::copy_options::overwrite_existing);
        std::ofstream(root / "anim/grow.json") << kGrow;
        std::ofstream(root / "scenes/next.json") << kNext;
        t.engine->assets().setRoot(root.string());
        t.engine->loader().setScenesFolder((root / "scenes").string());
        t.engine->scenes().setBuildOrder({{0, "Next", "next.json"}});
        t.engine->screen().setSize(1920, 1280);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::vector<std::tuple<std::string, int, int>> sizes() const {
        std::vector<std::tuple<std::string, int, int>> out;
        for (const DrawCommand& c : forecast.commands())
            out.emplace_back(c.image->path, int(c.dest.w / c.source.w + 0.5f), int(c.dest.h / c.source.h + 0.5f));
        return out;
    }

    test::TestEngine t;
    std::filesystem::path root;
    DrawList forecast;
};

TEST_F(ArtForecastTest, ForeseesEverySizeTheSceneDataGivesWithoutWakingOrKeepingIt) {
    const size_t objectsBefore = t.world().objects().size();
    t.engine->scenes().foresee(7);   // not in the build order: ignored
    EXPECT_EQ(takeArtForecast(*t.engine, forecast), -1);
    t.engine->scenes().foresee(0);
    ASSERT_EQ(takeArtForecast(*t.engine, forecast), 0);

    const auto got = sizes();
    struct Case {
        const char* why;
        std::tuple<std::string, int, int> size;
    };
    const Case cases[] = {
        {"an inactive object's disabled renderer, at its scale", {"art/green.svg", 256, 256}},
        {"an object placed at zero scale pops in to scale 1", {"art/red.svg", 128, 128}},
        {"as placed", {"art/green.svg", 128, 128}},
        {"the scale the clip's state ends on (not the one it passes)", {"art/green.svg", 384, 384}},
        {"a child under the clip's end scale", {"art/red.svg", 192, 192}},
        {"the picture a clip switches to, at the renderer's size", {"art/two-tone.svg", 200, 50}},
        {"a script's stock of pictures, at their own size", {"art/white.svg", 128, 128}},
        {"a filled, faded-out UI image at its whole size", {"art/two-tone.svg", 300, 60}},
    };
    for (const Case& c : cases)
        EXPECT_NE(std::find(got.begin(), got.end(), c.size), got.end())
            << c.why << ": " << std::get<0>(c.size) << " " << std::get<1>(c.size) << "x" << std::get<2>(c.size);
    EXPECT_EQ(std::find(got.begin(), got.end(), std::make_tuple(std::string("art/green.svg"), 640, 640)), got.end())
        << "a size a clip only passes through is left to the worker";

    EXPECT_EQ(Wardrobe::created, 0) << "no script of the foreseen scene runs";
    EXPECT_EQ(t.world().objects().size(), objectsBefore) << "nothing of the scratch copy stays";
    EXPECT_EQ(t.world().findAny("Closet"), nullptr);
    EXPECT_EQ(takeArtForecast(*t.engine, forecast), -1) << "a forecast is handed over once";
}

TEST_F(ArtForecastTest, ASceneThatDoesNotBuildGivesNoForecastAndLeavesNothing) {
    std::ofstream(root / "scenes/next.json") << R"({"name": "Next", "objects": [{"name": "A", "components": [{"type": "NoSuchClass"}]}]})";
    const size_t objectsBefore = t.world().objects().size();
    t.engine->scenes().foresee(0);
    EXPECT_EQ(takeArtForecast(*t.engine, forecast), -1);
    EXPECT_TRUE(forecast.commands().empty());
    EXPECT_EQ(t.world().objects().size(), objectsBefore);
}

} // namespace
} // namespace pc
