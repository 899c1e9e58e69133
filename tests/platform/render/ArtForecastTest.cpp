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
#include "platform/render/SizeGrid.h"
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

// A script that makes an object breathe by tween, as its class declares.
class Breather : public Behaviour {
public:
    SceneObject* Target = nullptr;
    static void describe(ClassInfo<Breather>& c) { c.field("Target", &Breather::Target).scales(&Breather::Target, {0.8f, 0.8f, 0}); }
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

// Pictures a scene shows at sizes that depend on when the player acts: a script choosing among
// colours, a bar filling as far as the player got, a button pulsing until it is pressed.
const char* kChoices = R"({"name": "Choices", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5, "aspect": 1.5}]},
  {"name": "Closet", "components": [{"type": "Wardrobe", "Looks": ["art/white.svg", "art/two-tone.svg", "art/green.svg", "art/white.svg"]}]},
  {"name": "Fill", "components": [{"type": "SpriteRenderer", "sprite": "art/two-tone.svg", "drawMode": "sized", "size": [0, 0.25]}]},
  {"name": "Pulser", "components": [{"type": "SpriteRenderer", "sprite": "art/red.svg"}, {"type": "Animator", "clip": "anim/pulse.json"}]},
  {"name": "Shrinker", "components": [{"type": "SpriteRenderer", "sprite": "art/green.svg"}]},
  {"name": "Breath", "components": [{"type": "Breather", "Target": {"ref": "Shrinker"}}]}
]})";

const char* kPulse = R"({"states": [{"name": "pulse", "length": 1, "loop": true, "tracks": [
  {"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [1.12, 1.12, 1]], [1, [1, 1, 1]]]}]}]})";

const char* kGrow = R"({"states": [{"name": "grow", "length": 1, "loop": false, "tracks": [
  {"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [5, 5, 1]], [1, [3, 3, 1]]]},
  {"path": "Face", "property": "sprite", "keys": [[0, "art/red.svg"], [0.5, "art/two-tone.svg"]]}]}]})";

class ArtForecastTest : public ::testing::Test {
protected:
    void SetUp() override {
        Wardrobe::created = 0;
        t.registry.add<Wardrobe>("Wardrobe");
        t.registry.add<Breather>("Breather");
        root = std::filesystem::temp_directory_path() / ("forecast-" + std::to_string(::getpid()));
        for (const char* d : {"art", "anim", "scenes"}) std::filesystem::create_directories(root / d);
        for (const char* a : {"green.svg", "red.svg", "white.svg", "two-tone.svg"})
            std::filesystem::copy_file(std::string(PUPPY_TEST_FIXTURES) + "/render/art/" + a, root / "art" / a,
                                       std::filesystem::copy_options::overwrite_existing);
        std::ofstream(root / "anim/grow.json") << kGrow;
        std::ofstream(root / "anim/pulse.json") << kPulse;
        std::ofstream(root / "scenes/next.json") << kNext;
        std::ofstream(root / "scenes/choices.json") << kChoices;
        t.engine->assets().setRoot(root.string());
        t.engine->loader().setScenesFolder((root / "scenes").string());
        t.engine->scenes().setBuildOrder({{0, "Next", "next.json"}, {1, "Choices", "choices.json"}});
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

// Where such a picture rests differs from game to game; a frame makes the grid size of where it
// rests (SizeGrid.h). The forecast names every one of those, and which pictures a script may
// put in one another's place.
TEST_F(ArtForecastTest, ForeseesEveryGridSizeAPictureMayRestAtAndAScriptsChoicesOfOneKind) {
    t.engine->scenes().foresee(1);
    ArtAlternates alternates;
    ASSERT_EQ(takeArtForecast(*t.engine, forecast, &alternates), 1);
    const auto got = sizes();
    const auto foreseen = [&](const char* picture, PixelSize s) {
        return std::find(got.begin(), got.end(), std::make_tuple(std::string(picture), s.w, s.h)) != got.end();
    };
    // The bar: 400 x 100 pixels whole, 32 pixels thick as the scene sizes it, filling in width.
    for (int w = 16; w <= 400; ++w)
        EXPECT_TRUE(foreseen("art/two-tone.svg", gridSize({w, 32}))) << "the bar filled to " << w << " px";
    EXPECT_FALSE(foreseen("art/two-tone.svg", {8, 32})) << "thinner than half its thickness";
    // The button: 128 pixels, pulsing to 1.12 times that.
    for (int side = 128; side <= 143; ++side)
        EXPECT_TRUE(foreseen("art/red.svg", gridSize({side, side})) || foreseen("art/red.svg", {side, side})) << "pressed at " << side << " px";
    // The script's own pulse: 128 pixels, shrinking to 0.8 times that.
    for (int side = 103; side <= 128; ++side)
        EXPECT_TRUE(foreseen("art/green.svg", gridSize({side, side})) || foreseen("art/green.svg", {side, side})) << "stopped at " << side << " px";

    ASSERT_EQ(alternates.size(), 1u) << "white and green, once each; the wider picture is another kind";
    std::vector<std::string> kind;
    for (const AssetInfo* a : alternates[0]) kind.push_back(a->path);
    std::sort(kind.begin(), kind.end());
    EXPECT_EQ(kind, (std::vector<std::string>{"art/green.svg", "art/white.svg"}));
}

// Given a list of its own, the sizes a picture may rest at go there, apart from what it draws.
TEST_F(ArtForecastTest, TheSizesAPictureMayRestAtCanBeTakenApart) {
    t.engine->scenes().foresee(1);
    DrawList resting;
    ASSERT_EQ(takeArtForecast(*t.engine, forecast, nullptr, &resting), 1);
    const auto has = [](const DrawList& list, const char* picture, PixelSize s) {
        return std::any_of(list.commands().begin(), list.commands().end(), [&](const DrawCommand& c) {
            return c.image->path == picture && int(c.dest.w + 0.5f) == s.w && int(c.dest.h + 0.5f) == s.h;
        });
    };
    EXPECT_TRUE(has(resting, "art/two-tone.svg", gridSize({200, 32})));
    EXPECT_FALSE(has(forecast, "art/two-tone.svg", gridSize({200, 32})));
    EXPECT_TRUE(has(forecast, "art/two-tone.svg", {400, 100})) << "the bar whole, drawn";
    EXPECT_TRUE(has(resting, "art/red.svg", {136, 136})) << "the pulse's middle";
    EXPECT_TRUE(has(forecast, "art/red.svg", {128, 128}));
}

// A loop that scales far (1 to 5 times) passes through too many sizes: only where it ends.
TEST_F(ArtForecastTest, AWideLoopIsForeseenAtItsEndsOnly) {
    std::ofstream(root / "anim/pulse.json") << R"({"states": [{"name": "pulse", "length": 1, "loop": true, "tracks": [
      {"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [5, 5, 1]], [1, [1, 1, 1]]]}]}]})";
    t.engine->scenes().foresee(1);
    ASSERT_EQ(takeArtForecast(*t.engine, forecast), 1);
    size_t red = 0;
    for (const auto& [picture, w, h] : sizes()) red += picture == "art/red.svg";
    EXPECT_LE(red, 4u);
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
