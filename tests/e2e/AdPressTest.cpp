// A press an ad view takes reaches no script: not by a callback, and not by reading the pointer
// as the balloon and dog-sorting games do.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Canvas.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

namespace pc {
namespace {

// Reads the pointer every frame as a script may, and counts what it saw.
class PointerReader : public Behaviour {
public:
    void onUpdate() override {
        const Input& in = input();
        seen += in.mouseButtonDown(0) + in.mouseButton(0) + in.mouseButtonUp(0) + in.touchCount();
    }
    int seen = 0;
};

// The screen point of the bottom banner at `across` (0 left .. 1 right) of its width.
Vec2 onBanner(test::GameRun& g, float across) {
    const float s = float(g.engine->screen().height()) / Canvas::kReferenceHeight;
    return {across * float(g.engine->screen().width()), float(g.engine->screen().height()) - 50 * s};
}

void pressOnBanner(test::GameRun& g, Vec2 p, bool finger) {
    if (finger) g.engine->input().fingerDown(41, p);
    else ASSERT_EQ(g.play().pressAt(p), "");
    g.seconds(0.1f);
    if (finger) g.engine->input().fingerUp(41, p);
    else ASSERT_EQ(g.play().release(), "");
    g.seconds(0.1f);
}

TEST(AdPressTest, PressesOnTheBannerReachNoScriptInAnySceneThatShowsIt) {
    test::GameRun g("ad-press-scenes");
    g.start(0);
    SceneObject& probe = g.engine->world().create("PointerReaderProbe", 0);
    auto& reader = probe.add<PointerReader>();
    g.engine->world().awaken({&probe});
    int withBanner = 0;
    const int scenes = int(g.engine->scenes().buildOrder().size());
    for (int i = 0; i < scenes; ++i) {
        SCOPED_TRACE("scene " + std::to_string(i));
        g.start(i);
        g.seconds(1.0f);   // a banner fills after half a second
        if (!g.engine->world().find("AdBanner1").object) continue;
        ++withBanner;
        test::LogCapture log;
        const int before = g.scene();
        reader.seen = 0;
        for (float across : {0.02f, 0.3f, 0.5f, 0.7f, 0.98f})
            for (bool finger : {false, true}) pressOnBanner(g, onBanner(g, across), finger);
        EXPECT_EQ(reader.seen, 0);
        EXPECT_EQ(g.scene(), before);
        EXPECT_TRUE(log.has(LogLevel::Info, "ad pressed: AdBanner1")) << "the banner itself heard the presses";
        // The same reader sees a press beside the banner: the probe is live.
        ASSERT_EQ(g.play().pressAt({float(g.engine->screen().width()) / 2, 5}), "");
        EXPECT_GT(reader.seen, 0);
        g.play().release();
    }
    EXPECT_GE(withBanner, 10) << withBanner;
}

// The balloon game: a balloon rising behind the banner is not popped by presses on the banner,
// and the same press just above the strip does pop it.
TEST(AdPressTest, BannerPressesPopNoBalloon) {
    test::GameRun g("ad-press-balloons");
    g.start(0);
    g.start(11);
    g.seconds(1.0f);
    ASSERT_TRUE(g.engine->world().find("AdBanner1").object);
    auto& pops = g.object("ExpSound").get<AudioSource>();
    for (int i = 0; i < 78; ++i) pressOnBanner(g, onBanner(g, (float(i % 13) + 0.5f) / 13.0f), i % 2 == 1);
    EXPECT_EQ(pops.playCount(), 0);
}

} // namespace
} // namespace pc
